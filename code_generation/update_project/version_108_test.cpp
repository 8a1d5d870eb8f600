#include "code_generation/update_project/version_108.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/test_support.h"

namespace vt::update_project {
namespace {

std::string text(const vantrel::VtValue& value) { return value.input_value().serialized_value(); }

TEST(Version108, ScaleEffectDefaultsAbsentFieldsToOne) {
  vantrel::VtEffect bare;
  bare.mutable_scale();
  migrateEffect(bare);
  for (const auto* v : {&bare.scale().begin_dx(), &bare.scale().begin_dy(), &bare.scale().end_dx(), &bare.scale().end_dy()}) {
    EXPECT_EQ(text(*v), "1");
  }
  vantrel::VtEffect endDy;
  endDy.mutable_scale()->set_legacy_end_dy(0.5);
  migrateEffect(endDy);
  const auto& scale = endDy.scale();
  EXPECT_EQ(std::vector<std::string>({text(scale.begin_dx()), text(scale.begin_dy()), text(scale.end_dx()),
                                      text(scale.end_dy())}),
            std::vector<std::string>({"1", "1", "1", "0.5"}));
  EXPECT_FALSE(scale.has_legacy_end_dy());
}

TEST(Version108, OtherKindsMoveOnlySetFieldsByType) {
  vantrel::VtEffect fade;
  fade.mutable_fade();
  migrateEffect(fade);
  EXPECT_FALSE(fade.fade().has_begin());

  vantrel::VtEffect shake;
  shake.mutable_shake()->set_legacy_hz(3);
  shake.mutable_shake()->set_legacy_offset_dx(2.0);
  migrateEffect(shake);
  EXPECT_EQ(text(shake.shake().hz()), "3");
  EXPECT_EQ(text(shake.shake().offset_dx()), "2.0");
  EXPECT_FALSE(shake.shake().has_offset_dy());

  vantrel::VtEffect tint;
  tint.mutable_tint()->mutable_legacy_color()->set_value(0xFF112233);
  migrateEffect(tint);
  EXPECT_EQ(tint.tint().color().input_value().color().value(), 0xFF112233);
  EXPECT_FALSE(tint.tint().has_legacy_color());

  vantrel::VtEffect flip;
  flip.mutable_flip()->set_is_horizontal(true);
  flip.mutable_flip()->set_legacy_end(1.5);
  migrateEffect(flip);
  EXPECT_TRUE(flip.flip().is_horizontal());
  EXPECT_EQ(text(flip.flip().end()), "1.5");
}

TEST(Version108, EffectsOfPageNodesAreMigrated) {
  vantrel::VtProject project;
  auto page = testing::makeNode(vantrel::Scaffold, "page");
  page.add_animations()->add_effects()->mutable_rotate()->set_legacy_begin(0.25);
  testing::addClass(project, "Home", page);
  MigrationInfo info(project);
  migrateEffectVariablesToVtValue(info);
  EXPECT_EQ(text(project.widget_classes(0).value().node().animations(0).effects(0).rotate().begin()), "0.25");
}

}  // namespace
}  // namespace vt::update_project
