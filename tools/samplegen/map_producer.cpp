#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

void produceMaps(SampleRoot& root) {}
