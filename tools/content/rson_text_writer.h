// Writer of rson documents in text form (JSON syntax, UTF-8).
#pragma once

#include <string>

#include "tools/content/pack_value.h"

std::string writeRsonText(const PackValue& root);
