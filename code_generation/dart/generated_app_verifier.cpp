#include "generated_app_verifier.h"

#include <libfyaml.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "dart_declarations.h"
#include "dart_parser.h"

namespace vt {

namespace {

constexpr std::string_view kPlaceholder = "_SENTINEL}";
constexpr size_t kMaxParseFaultsPerFile = 20;

bool endsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Resolves "a/./b/../c" to "a/c"; nothing when it climbs above the root.
std::optional<std::string> normalize(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : "/") + part;
  return out;
}

uint32_t lineAt(const std::string& text, size_t offset) {
  return static_cast<uint32_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n')) + 1;
}

uint32_t lineOfJsonByte(const std::string& text, size_t byte) {
  return lineAt(text, std::min(byte == 0 ? 0 : byte - 1, text.size()));
}

struct DocumentDeleter {
  void operator()(fy_document* document) const { fy_document_destroy(document); }
};
struct DiagDeleter {
  void operator()(fy_diag* diag) const { fy_diag_destroy(diag); }
};

std::string scalar(fy_node* node) {
  if (!node || fy_node_get_type(node) != FYNT_SCALAR) return {};
  size_t length = 0;
  const char* text = fy_node_get_scalar(node, &length);
  return text ? std::string(text, length) : std::string();
}

void mappingKeys(fy_node* mapping, std::set<std::string>& out) {
  if (!mapping || fy_node_get_type(mapping) != FYNT_MAPPING) return;
  void* iter = nullptr;
  while (fy_node_pair* pair = fy_node_mapping_iterate(mapping, &iter)) out.insert(scalar(fy_node_pair_key(pair)));
}

class AppVerifier {
 public:
  explicit AppVerifier(const AppFiles& files) : files_(files) {}

  std::vector<AppFault> run() {
    findPubspec();
    for (const auto& [path, content] : files_) {
      checkPlaceholder(path, content);
      if (endsWith(path, ".dart")) checkDart(path, content);
      else if (endsWith(path, ".yaml") || endsWith(path, ".yml")) checkYamlFile(path, content);
      else if (endsWith(path, ".json") || endsWith(path, ".arb")) checkJson(path, content);
      else if (endsWith(path, ".xml") || endsWith(path, ".plist") || endsWith(path, ".entitlements") ||
               endsWith(path, ".storyboard") || endsWith(path, ".xib")) {
        checkXml(path, content);
      }
    }
    std::stable_sort(faults_.begin(), faults_.end(), [](const AppFault& a, const AppFault& b) {
      return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return std::move(faults_);
  }

 private:
  void fault(const std::string& file, uint32_t line, std::string message) {
    faults_.push_back(AppFault{file, line, std::move(message)});
  }

  void findPubspec() {
    // The app's root is the folder of the shallowest pubspec.yaml.
    const std::string* best = nullptr;
    for (const auto& [path, content] : files_) {
      if (path != "pubspec.yaml" && !endsWith(path, "/pubspec.yaml")) continue;
      if (!best || std::count(path.begin(), path.end(), '/') < std::count(best->begin(), best->end(), '/')) {
        best = &path;
      }
    }
    if (!best) {
      fault("pubspec.yaml", 0, "The archive has no pubspec.yaml");
      return;
    }
    root_ = directoryOf(*best);
    pubspec_ = checkYaml(*best, files_.at(*best)).pubspec;
  }

  void checkPlaceholder(const std::string& path, const std::string& content) {
    for (size_t at = content.find(kPlaceholder); at != std::string::npos;
         at = content.find(kPlaceholder, at + kPlaceholder.size())) {
      fault(path, lineAt(content, at), "Placeholder text \"" + std::string(kPlaceholder) + "\" is left");
    }
  }

  void checkDart(const std::string& path, const std::string& content) {
    DartSyntaxTree tree = DartSyntaxTree::parse(content);
    auto errors = tree.errors();
    for (size_t i = 0; i < errors.size() && i < kMaxParseFaultsPerFile; ++i) {
      fault(path, errors[i].line, "Syntax error at column " + std::to_string(errors[i].column) + ": " + errors[i].message);
    }
    DartCompilationUnit unit = readDeclarations(tree);
    for (const auto& directive : unit.directives) {
      if (directive.kind == DartDirectiveKind::Library || directive.kind == DartDirectiveKind::PartOf) continue;
      checkUri(path, directive.line, directive.uri);
    }
  }

  void checkUri(const std::string& path, uint32_t line, const std::string& uri) {
    if (uri.starts_with("dart:")) return;
    if (uri.starts_with("package:")) {
      std::string rest = uri.substr(8);
      size_t slash = rest.find('/');
      std::string package = rest.substr(0, slash);
      if (pubspec_ && package == pubspec_->name && slash != std::string::npos) {
        checkExists(path, line, uri, root_ + "lib/" + rest.substr(slash + 1));
      } else if (pubspec_ && !pubspec_->dependencies.count(package)) {
        fault(path, line, "Package \"" + package + "\" of import '" + uri + "' is not a dependency in pubspec.yaml");
      }
      return;
    }
    if (uri.find(':') != std::string::npos) return;  // another scheme
    std::string target = uri.starts_with("/") ? root_ + "lib" + uri : directoryOf(path) + uri;
    checkExists(path, line, uri, target);
  }

  void checkExists(const std::string& path, uint32_t line, const std::string& uri, const std::string& target) {
    auto normal = normalize(target);
    if (!normal || !files_.count(*normal)) fault(path, line, "Imported file '" + uri + "' is not in the archive");
  }

  void checkYamlFile(const std::string& path, const std::string& content) {
    if (auto result = checkYaml(path, content); result.fault) faults_.push_back(*result.fault);
  }

  void checkJson(const std::string& path, const std::string& content) {
    try {
      (void)nlohmann::json::parse(content);
    } catch (const nlohmann::json::parse_error& error) {
      fault(path, lineOfJsonByte(content, error.byte), std::string("JSON does not parse: ") + error.what());
    }
  }

  void checkXml(const std::string& path, const std::string& content) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(content.data(), content.size());
    if (!result) {
      fault(path, lineAt(content, std::min(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)), content.size())),
            std::string("XML does not parse: ") + result.description());
    }
  }

  const AppFiles& files_;
  std::string root_;
  std::optional<PubspecInfo> pubspec_;
  std::vector<AppFault> faults_;
};

}  // namespace

std::string AppFault::toString() const { return file + ":" + std::to_string(line) + ": " + message; }

YamlCheck checkYaml(const std::string& file, const std::string& text) {
  YamlCheck check;
  fy_diag_cfg diagConfig;
  fy_diag_cfg_default(&diagConfig);
  diagConfig.fp = nullptr;
  diagConfig.colorize = false;
  std::unique_ptr<fy_diag, DiagDeleter> diag(fy_diag_create(&diagConfig));
  if (diag) fy_diag_set_collect_errors(diag.get(), true);
  fy_parse_cfg config{};
  config.flags = static_cast<fy_parse_cfg_flags>(FYPCF_QUIET | FYPCF_DEFAULT_PARSE);
  config.diag = diag.get();
  std::unique_ptr<fy_document, DocumentDeleter> document(fy_document_build_from_string(&config, text.data(), text.size()));
  if (!document) {
    AppFault fault{file, 0, "YAML does not parse"};
    if (diag) {
      void* iter = nullptr;
      if (fy_diag_error* error = fy_diag_errors_iterate(diag.get(), &iter)) {
        fault.line = static_cast<uint32_t>(std::max(error->line, 0)) + 1;
        if (error->msg) fault.message += std::string(": ") + error->msg;
      }
    }
    check.fault = fault;
    return check;
  }
  if (file == "pubspec.yaml" || endsWith(file, "/pubspec.yaml")) {
    PubspecInfo info;
    fy_node* root = fy_document_root(document.get());
    if (root && fy_node_get_type(root) == FYNT_MAPPING) {
      info.name = scalar(fy_node_mapping_lookup_by_string(root, "name", FY_NT));
      for (const char* section : {"dependencies", "dev_dependencies", "dependency_overrides"}) {
        mappingKeys(fy_node_mapping_lookup_by_string(root, section, FY_NT), info.dependencies);
      }
    }
    check.pubspec = std::move(info);
  }
  return check;
}

std::vector<AppFault> verifyGeneratedApp(const AppFiles& files) { return AppVerifier(files).run(); }

}  // namespace vt
