// Numbers as the model's record of calls writes them.
#pragma once

#include <cstdint>
#include <string>

namespace padly::simtext {

inline std::string num(std::intptr_t v)
{
    return std::to_string(v);
}
inline std::string unum(std::uintptr_t v)
{
    return std::to_string(v);
}

} // namespace padly::simtext
