#include "yaml_proto_partitioners/yaml_tree.h"

#include <google/protobuf/stubs/common.h>
#include <libfyaml.h>

#include <functional>
#include <memory>
#include <unordered_set>

namespace vt {
namespace {

struct ParserDeleter {
  void operator()(fy_parser* p) const { fy_parser_destroy(p); }
};
struct DiagDeleter {
  void operator()(fy_diag* d) const { fy_diag_destroy(d); }
};

struct Frame {
  YamlNode node;
  std::unordered_set<std::string> seenKeys;
  bool expectKey = true;  // mappings alternate key, value
};

YamlSyntaxError errorAt(std::string message, const fy_mark* mark) {
  YamlSyntaxError e{std::move(message), std::nullopt, std::nullopt, std::nullopt};
  if (mark) {
    e.line = mark->line;
    e.column = mark->column;
  }
  return e;
}

// A directive line is `%`, a name and parameters, in valid UTF-8 without
// control characters. libfyaml's directive scanner can loop forever on other
// bytes, so such lines are refused before it sees them.
bool isWellFormedDirective(std::string_view line) {
  if (line.size() < 2 || line[1] == ' ' || line[1] == '\t') return false;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7f) return false;
  }
  return google::protobuf::internal::IsStructurallyValidUTF8(line.data(), static_cast<int>(line.size()));
}

std::optional<YamlSyntaxError> checkDirectiveLines(std::string_view text) {
  int lineNumber = 0;
  for (std::size_t start = 0; start < text.size(); ++lineNumber) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '%' && !isWellFormedDirective(line)) {
      return YamlSyntaxError{"A line starting with '%' must be a YAML directive", lineNumber, 0, std::nullopt};
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

YamlNode::~YamlNode() {
  std::vector<YamlNode> pending;
  auto detachChildren = [&pending](YamlNode& node) {
    for (std::vector<YamlNode>* children : {&node.keys, &node.values}) {
      for (YamlNode& child : *children) {
        if (!child.keys.empty() || !child.values.empty()) pending.push_back(std::move(child));
      }
      children->clear();
    }
  };
  detachChildren(*this);
  while (!pending.empty()) {
    YamlNode node = std::move(pending.back());
    pending.pop_back();
    detachChildren(node);
  }
}

YamlParseResult parseYamlTree(std::string_view text) {
  YamlParseResult result;
  if (std::optional<YamlSyntaxError> directiveError = checkDirectiveLines(text)) {
    result.error = std::move(directiveError);
    return result;
  }
  fy_diag_cfg diagConfig;
  fy_diag_cfg_default(&diagConfig);
  diagConfig.fp = nullptr;
  diagConfig.output_fn = [](fy_diag*, void*, const char*, size_t) {};
  std::unique_ptr<fy_diag, DiagDeleter> diag(fy_diag_create(&diagConfig));
  if (diag) fy_diag_set_collect_errors(diag.get(), true);

  fy_parse_cfg config{};
  config.flags = static_cast<fy_parse_cfg_flags>(FYPCF_QUIET | FYPCF_DEFAULT_VERSION_1_2);
  config.diag = diag.get();
  std::unique_ptr<fy_parser, ParserDeleter> parser(fy_parser_create(&config));
  if (!parser) {
    result.error = YamlSyntaxError{"Cannot create the YAML parser", {}, {}, {}};
    return result;
  }
  if (fy_parser_set_string(parser.get(), text.data(), text.size()) != 0) {
    result.error = YamlSyntaxError{"Cannot read the YAML text", {}, {}, {}};
    return result;
  }

  std::vector<Frame> stack;
  int documents = 0;
  auto attach = [&](YamlNode node) -> std::optional<YamlSyntaxError> {
    if (stack.empty()) {
      result.root = std::move(node);
      return std::nullopt;
    }
    Frame& top = stack.back();
    if (top.node.kind == YamlNode::Kind::Sequence) {
      top.node.values.push_back(std::move(node));
    } else if (top.expectKey) {
      if (node.kind != YamlNode::Kind::Scalar) {
        fy_mark mark{0, node.line, node.column};
        return errorAt("Mapping keys must be scalars", &mark);
      }
      if (!top.seenKeys.insert(node.text).second) {
        fy_mark mark{0, node.line, node.column};
        YamlSyntaxError e = errorAt("Duplicate mapping key '" + node.text + "'", &mark);
        e.endColumn = node.endColumn;
        return e;
      }
      top.node.keys.push_back(std::move(node));
      top.expectKey = false;
    } else {
      top.node.values.push_back(std::move(node));
      top.expectKey = true;
    }
    return std::nullopt;
  };

  bool failed = false;
  while (fy_event* event = fy_parser_parse(parser.get())) {
    std::unique_ptr<fy_event, std::function<void(fy_event*)>> guard(
        event, [&](fy_event* e) { fy_parser_event_free(parser.get(), e); });
    const fy_mark* start = fy_event_start_mark(event);
    const fy_mark* end = fy_event_end_mark(event);
    auto place = [&](YamlNode& n) {
      if (start) {
        n.line = start->line;
        n.column = start->column;
      }
      if (end) {
        n.endLine = end->line;
        n.endColumn = end->column;
      }
    };
    std::optional<YamlSyntaxError> error;
    switch (event->type) {
      case FYET_DOCUMENT_START:
        if (++documents > 1) error = errorAt("A file holds one YAML document", start);
        break;
      case FYET_ALIAS:
        error = errorAt("Anchors and aliases are not supported", start);
        break;
      case FYET_SCALAR: {
        if (event->scalar.anchor) {
          error = errorAt("Anchors and aliases are not supported", start);
          break;
        }
        YamlNode node;
        node.kind = YamlNode::Kind::Scalar;
        size_t length = 0;
        const char* value = fy_token_get_text(event->scalar.value, &length);
        node.text.assign(value ? value : "", value ? length : 0);
        node.plain = fy_token_scalar_style(event->scalar.value) == FYSS_PLAIN && !event->scalar.tag;
        place(node);
        if (start && end && end->input_pos >= start->input_pos && end->input_pos <= text.size()) {
          node.sourceText.assign(text.substr(start->input_pos, end->input_pos - start->input_pos));
        }
        error = attach(std::move(node));
        break;
      }
      case FYET_MAPPING_START:
      case FYET_SEQUENCE_START: {
        Frame frame;
        frame.node.kind = event->type == FYET_MAPPING_START ? YamlNode::Kind::Mapping : YamlNode::Kind::Sequence;
        place(frame.node);
        if (stack.size() >= static_cast<std::size_t>(kMaxYamlNesting)) {
          error = errorAt("Nesting deeper than " + std::to_string(kMaxYamlNesting) + " levels", start);
          break;
        }
        // A collection used as a mapping key is refused when it is attached.
        stack.push_back(std::move(frame));
        break;
      }
      case FYET_MAPPING_END:
      case FYET_SEQUENCE_END: {
        YamlNode node = std::move(stack.back().node);
        stack.pop_back();
        if (end) {
          node.endLine = end->line;
          node.endColumn = end->column;
        }
        error = attach(std::move(node));
        break;
      }
      default:
        break;
    }
    if (error) {
      result.error = std::move(error);
      result.root.reset();
      failed = true;
      break;
    }
  }
  if (!failed && fy_parser_get_stream_error(parser.get())) {
    YamlSyntaxError e{"Invalid YAML", {}, {}, {}};
    if (diag) {
      void* iter = nullptr;
      if (fy_diag_error* d = fy_diag_errors_iterate(diag.get(), &iter)) {
        e.message = d->msg ? d->msg : "Invalid YAML";
        // The collected diagnostics count from 1.
        if (d->line > 0) e.line = d->line - 1;
        if (d->column > 0) e.column = d->column - 1;
        if (d->fyt) {
          if (const fy_mark* m = fy_token_end_mark(d->fyt)) e.endColumn = m->column;
        }
      }
    }
    result.error = std::move(e);
    result.root.reset();
  }
  return result;
}

}  // namespace vt
