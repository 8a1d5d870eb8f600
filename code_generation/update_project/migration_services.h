#pragma once
// Services of other subsystems that migration steps call: translations,
// edit metadata, custom widget parameters, legacy icon names, action
// re-keying. Edit-metadata keys and action re-keying are the real ones; every
// other default does the least these steps need until its subsystem provides
// the full behaviour.

#include <map>
#include <optional>
#include <string>

#include "code_generation/update_project/update_random.h"

namespace vantrel {
class VtAction;
class VtActionNode;
class VtCollection;
class VtVariable;
class VtNode;
class VtParameter;
class VtProject;
class VtText;
class VtWidgetClass;
}  // namespace vantrel

namespace vt::update_project {

// Old key to new key; node keys, action-node keys and action keys mixed.
using KeyReplacementMap = std::map<std::string, std::string>;

class MigrationServices {
 public:
  virtual ~MigrationServices() = default;

  // Every keyed section gets a set, unique edit-metadata key.
  virtual void addEditMetadataKeys(vantrel::VtProject& project, UpdateRandom& random);
  // Custom widget parameters get keys. Default: nothing.
  virtual void ensureCustomWidgetParametersHaveKeys(vantrel::VtProject& project);
  // The full translation refresh of the whole project. Default: nothing.
  virtual void updateAndReturnTranslations(vantrel::VtProject& project);
  // The refresh of one widget class; stamps its translation time with its update time.
  virtual void updateWidgetClassTranslations(vantrel::VtProject& project, vantrel::VtWidgetClass& widgetClass);
  // The refresh of the texts outside widget classes, keeping every entry. Default: nothing.
  virtual void updateTranslationsOutsideWidgetClasses(vantrel::VtProject& project);
  // Gives `text` a new translation key. Default: 8 random key characters.
  virtual void generateNewTranslationKey(vantrel::VtProject& project, vantrel::VtText& text, UpdateRandom& random);
  // The icon name of a legacy code point. Default: none known.
  virtual std::optional<std::string> legacyMaterialIconName(int codePoint) const;
  // The code generator's pinned package versions, name to version text,
  // without git entries. Default: none pinned.
  virtual std::map<std::string, std::string> allPubDependenciesVersions() const;
  // The output parameter of `action` run from `node`, named `name`. Default:
  // a parameter with that name and no type.
  virtual vantrel::VtParameter outputParameterForAction(const vantrel::VtAction& action, const vantrel::VtNode& node,
                                                        const std::string& name);
  // Removes the variable's negations and, with `negate`, adds one when the
  // variable is no condition and `expected` is a single Boolean. Default:
  // the variable's own type is not computed and counts as admitting it.
  virtual void setVariableNegation(const vantrel::VtNode& node, vantrel::VtVariable& variable,
                                   const vantrel::VtParameter& expected, bool negate);
  // The collection `action` of `node` writes to, or none. Default: none.
  virtual const vantrel::VtCollection* collectionForAction(const vantrel::VtProject& project, const vantrel::VtNode& node,
                                                           const vantrel::VtAction& action);
  // The build environment of code generation (a BuildEnv value), 0 while unset. Default: 0.
  virtual int codegenBuildEnv() const;
  // Gives every action node and action of the tree a new key and records old to new.
  virtual void rekeyActionNode(vantrel::VtActionNode& root, KeyReplacementMap& replacements, UpdateRandom& random);
};

// Everything a migration run draws on: the services and the key generator.
struct MigrationEnvironment {
  MigrationServices& services;
  UpdateRandom& random;
};

// The process-wide defaults: default services and an unseeded generator.
MigrationEnvironment& defaultMigrationEnvironment();

}  // namespace vt::update_project
