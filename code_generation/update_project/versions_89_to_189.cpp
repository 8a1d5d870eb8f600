#include "code_generation/update_project/versions_89_to_189.h"

#include <functional>
#include <map>

#include "code_generation/update_project/version_108.h"
#include "code_generation/update_project/version_141.h"
#include "code_generation/update_project/version_159.h"
#include "code_generation/update_project/version_97.h"
#include "code_generation/update_project/versions_109_to_116.h"
#include "code_generation/update_project/versions_117_to_121.h"
#include "code_generation/update_project/versions_122_to_124.h"
#include "code_generation/update_project/versions_125_to_133.h"
#include "code_generation/update_project/versions_134_to_140.h"
#include "code_generation/update_project/versions_142_to_158.h"
#include "code_generation/update_project/versions_173_to_182.h"
#include "code_generation/update_project/versions_183_to_189.h"
#include "code_generation/update_project/versions_160_to_172.h"
#include "code_generation/update_project/versions_89_to_96.h"
#include "code_generation/update_project/versions_98_to_107.h"

namespace vt::update_project {

std::vector<StepFunction> stepsOfVersions89To189(int version) {
  static const std::map<int, std::function<UpdateProjectFunctions()>> kEntries = {
      {89, version89Updates},
      {90, version90Updates},
      {91, version91Updates},
      {92, version92Updates},
      {93, version93Updates},
      {94, version94Updates},
      {95, version95Updates},
      {96, version96Updates},
      {97, version97Updates},
      {98, version98Updates},
      {99, version99Updates},
      {100, version100Updates},
      {101, version101Updates},
      {102, version102Updates},
      {103, version103Updates},
      {104, version104Updates},
      {105, version105Updates},
      {106, version106Updates},
      {107, version107Updates},
      {108, version108Updates},
      {109, version109Updates},
      {110, version110Updates},
      {111, version111Updates},
      {112, version112Updates},
      {113, version113Updates},
      {114, version114Updates},
      {115, version115Updates},
      {116, version116Updates},
      {117, version117Updates},
      {118, version118Updates},
      {119, version119Updates},
      {120, version120Updates},
      {121, version121Updates},
      {122, version122Updates},
      {123, version123Updates},
      {124, version124Updates},
      {125, version125Updates},
      {126, version126Updates},
      {127, version127Updates},
      {128, version128Updates},
      {129, version129Updates},
      {130, version130Updates},
      {131, version131Updates},
      {132, version132Updates},
      {133, version133Updates},
      {134, version134Updates},
      {135, version135Updates},
      {136, version136Updates},
      {137, version137Updates},
      {138, version138Updates},
      {139, version139Updates},
      {140, version140Updates},
      {141, version141Updates},
      {142, version142Updates},
      {143, version143Updates},
      {144, version144Updates},
      {145, version145Updates},
      {146, version146Updates},
      {147, version147Updates},
      {148, version148Updates},
      {149, version149Updates},
      {150, version150Updates},
      {151, version151Updates},
      {152, version152Updates},
      {153, version153Updates},
      {154, version154Updates},
      {155, version155Updates},
      {156, version156Updates},
      {157, version157Updates},
      {158, version158Updates},
      {173, version173Updates}, {174, version174Updates}, {175, version175Updates}, {176, version176Updates},
      {177, version177Updates}, {178, version178Updates}, {179, version179Updates}, {180, version180Updates},
      {181, version181Updates}, {182, version182Updates},
      {183, version183Updates}, {184, version184Updates}, {185, version185Updates}, {186, version186Updates},
      {187, version187Updates}, {188, version188Updates}, {189, version189Updates},
      {159, version159Updates},
      {160, version160Updates},
      {161, version161Updates},
      {162, version162Updates},
      {163, version163Updates},
      {164, version164Updates},
      {165, version165Updates},
      {166, version166Updates},
      {167, version167Updates},
      {168, version168Updates},
      {169, version169Updates},
      {170, version170Updates},
      {171, version171Updates},
      {172, version172Updates},
  };
  auto it = kEntries.find(version);
  if (it == kEntries.end()) return {};
  return it->second().functions;
}

}  // namespace vt::update_project
