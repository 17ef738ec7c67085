/*
 * Hands the process to programEntry, whose result becomes the exit status.
 */
#include "app/program_entry.h"

int main() { return programEntry(); }
