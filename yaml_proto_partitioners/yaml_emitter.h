#pragma once
// Writes a JSON value as a block-style YAML document with two-space
// indentation. Every string a reader would take for another type (a number,
// a bool, null), or that plain style cannot hold (empty, leading or trailing
// spaces, "a: b", "x #y", several lines, indicators at the start), is
// double-quoted; the rest is plain. Keys follow the same rule.
#include <nlohmann/json.hpp>
#include <string>

namespace vt {

std::string emitYaml(const nlohmann::ordered_json& value);

// True when `text` reads back as the same string in plain style.
bool isPlainSafe(const std::string& text);

}  // namespace vt
