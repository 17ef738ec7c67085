// The key configuration document: for each port holding a local input, the controller it reads
// and the controller button of each configurable key. It comes from the optional text file
// "joystick.ini" in the current directory (never written by the program) and from the copy the
// settings screens keep. Main thread only.
//
// Document: { "INPUT_00": { "JOYSTICK_ID": 0, "KEY_A": "BUTTON_01", ... "KEY_DEBUG": "" } }
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/rson/rson_value.h"

// Reads the file of that name in the file system's current directory and applies it; false
// (nothing changed) when there is no such file or it is not a well-formed document.
bool loadKeyConfig(std::u16string_view fileName);
// Reads a document from its text (encoding from the byte-order mark) and applies it.
bool loadKeyConfigText(const void* bytes, std::size_t length);

// Applies a document to the ports holding a local input; false when it is not a table. A
// record that is missing, null or false leaves its port alone; otherwise every key's mask is
// replaced (0 for a key without a well-formed button text) and the controller id is taken when
// that controller answers, else -1.
bool applyKeyConfig(const RsonValue& document);
// A new document describing every port that holds a local input.
RsonValue buildKeyConfig();
