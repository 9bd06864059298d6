// The key name table itself, for the tools and tests that list every name.
#pragma once

namespace padly {

struct KeyNameEntry {
    int code;
    const char* name;        // what keyName prints
    const char* alternative; // a second spelling a row may use, or null
};

constexpr int KeyNameCount = 128;

// The KeyNameCount entries in ascending code order.
const KeyNameEntry* keyNameEntries();

} // namespace padly
