#include "yaml_proto_partitioners/yaml_emitter.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace vt {
namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Words that YAML 1.1 or 1.2 readers resolve to null or a bool.
bool isReservedWord(std::string_view text) {
  static constexpr std::array<std::string_view, 14> kWords = {
      "null", "~", "true", "false", "yes", "no", "on", "off", "y", "n", ".inf", ".nan", "-.inf", "+.inf"};
  for (std::string_view w : kWords) {
    if (equalsIgnoreCase(text, w)) return true;
  }
  return false;
}

// Anything that starts like a number ("1", "-2", "+.5", "0x1F", "1e3", "1_000", "12:30"),
// including YAML 1.1's "._1" and "-._".
bool looksNumeric(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const bool dot = i < text.size() && text[i] == '.';
  if (dot) ++i;
  return i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (dot && text[i] == '_'));
}

// The length of the UTF-8 sequence at `i` when it encodes a character that a
// YAML stream may not hold (U+0080 to U+009F but U+0085, U+FFFE, U+FFFF), else 0.
size_t nonPrintableAt(std::string_view text, size_t i) {
  const auto byte = [&](size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0; };
  if (byte(i) == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F && byte(i + 1) != 0x85) return 2;
  if (byte(i) == 0xEF && byte(i + 1) == 0xBF && (byte(i + 2) == 0xBE || byte(i + 2) == 0xBF)) return 3;
  return 0;
}

}  // namespace

bool isPlainSafe(const std::string& text) {
  if (text.empty()) return false;
  if (isReservedWord(text) || looksNumeric(text) || text == "=") return false;  // "=" is YAML 1.1's value type
  const unsigned char first = static_cast<unsigned char>(text.front());
  const unsigned char last = static_cast<unsigned char>(text.back());
  if (first == ' ' || last == ' ') return false;
  if (std::string_view("-?:,[]{}#&*!|>'\"%@`").find(static_cast<char>(first)) != std::string_view::npos) return false;
  if (text == "<<" || text.rfind("---", 0) == 0 || text.rfind("...", 0) == 0) return false;
  if (last == ':') return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) return false;  // line breaks, tabs, control characters
    if (nonPrintableAt(text, i) > 0) return false;
    if (c == ':' && i + 1 < text.size() && text[i + 1] == ' ') return false;
    if (c == '#' && i > 0 && text[i - 1] == ' ') return false;
    // Non-breaking and other Unicode spaces and line separators at the ends or inside
    // are left to double quotes.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) return false;
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      return false;
    }
    if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBB &&
        static_cast<unsigned char>(text[i + 2]) == 0xBF) {
      return false;  // byte order mark
    }
  }
  return true;
}

namespace {

void appendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
          out += buffer;
        } else if (const size_t length = nonPrintableAt(text, i); length == 2) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned char>(text[i + 1]));
          out += buffer;
          ++i;
        } else if (length == 3) {
          out += static_cast<unsigned char>(text[i + 2]) == 0xBE ? "\\uFFFE" : "\\uFFFF";
          i += 2;
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
          out += "\\N";
          ++i;
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
          out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\L" : "\\P";
          i += 2;
        } else if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBB &&
                   static_cast<unsigned char>(text[i + 2]) == 0xBF) {
          out += "\\uFEFF";
          i += 2;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void appendString(std::string& out, const std::string& text) {
  if (isPlainSafe(text)) {
    out += text;
  } else {
    appendQuoted(out, text);
  }
}

// Readers refuse an implicit key of more than 1,024 characters.
constexpr size_t kMaxImplicitKeyLength = 1024;

size_t characterCount(std::string_view text) {
  size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

void appendScalar(std::string& out, const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::string: appendString(out, value.get_ref<const std::string&>()); break;
    case nlohmann::ordered_json::value_t::null: out += "null"; break;
    case nlohmann::ordered_json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
    default: out += value.dump(); break;  // numbers
  }
}

bool isCollection(const nlohmann::ordered_json& v) { return v.is_object() || v.is_array(); }

void appendIndent(std::string& out, int indent) { out.append(static_cast<size_t>(indent), ' '); }

void emitNode(std::string& out, const nlohmann::ordered_json& value, int indent, bool startsLine);

// Writes the value that follows "key:" or "-", from the position just after it.
void emitAfterIndicator(std::string& out, const nlohmann::ordered_json& value, int indent) {
  if (value.is_object() && value.empty()) {
    out += " {}\n";
  } else if (value.is_array() && value.empty()) {
    out += " []\n";
  } else if (isCollection(value)) {
    out += '\n';
    emitNode(out, value, indent + 2, true);
  } else {
    out += ' ';
    appendScalar(out, value);
    out += '\n';
  }
}

// Iterative in depth would be nicer, but the documents here are bounded by
// the message nesting limit.
void emitNode(std::string& out, const nlohmann::ordered_json& value, int indent, bool startsLine) {
  if (value.is_object()) {
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!(first && !startsLine)) appendIndent(out, indent);
      first = false;
      std::string key;
      appendString(key, it.key());
      if (characterCount(key) > kMaxImplicitKeyLength) {
        // The explicit form: "? key" and ": value" on a line of its own.
        out += "? " + key + "\n";
        appendIndent(out, indent);
      } else {
        out += key;
      }
      out += ':';
      emitAfterIndicator(out, it.value(), indent);
    }
  } else if (value.is_array()) {
    bool first = true;
    for (const auto& item : value) {
      if (!(first && !startsLine)) appendIndent(out, indent);
      first = false;
      out += '-';
      if (item.is_object() && !item.empty()) {
        out += ' ';
        emitNode(out, item, indent + 2, false);
      } else if (item.is_array() && !item.empty()) {
        out += ' ';
        emitNode(out, item, indent + 2, false);
      } else {
        emitAfterIndicator(out, item, indent);
      }
    }
  } else {
    if (startsLine) appendIndent(out, indent);
    appendScalar(out, value);
    out += '\n';
  }
}

}  // namespace

std::string emitYaml(const nlohmann::ordered_json& value) {
  std::string out;
  if (value.is_object() && value.empty()) return "{}\n";
  if (value.is_array() && value.empty()) return "[]\n";
  emitNode(out, value, 0, true);
  return out;
}

}  // namespace vt
