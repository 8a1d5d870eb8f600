#include "gen/helpers/enum_display.h"

#include <initializer_list>
#include <utility>

namespace vt {
namespace {

// The text of `value` in `table`, or `otherwise`.
std::string lookup(int value, std::initializer_list<std::pair<int, const char*>> table, const char* otherwise) {
  for (const auto& [v, text] : table) {
    if (v == value) return text;
  }
  return otherwise;
}

}  // namespace

std::string skipAlignProp(vantrel::VtProjectWalkthroughStep_SkipAlignment value) {
  using S = vantrel::VtProjectWalkthroughStep;
  return lookup(value,
                {{S::top_left, "Alignment.topLeft"},
                 {S::top_center, "Alignment.topCenter"},
                 {S::top_right, "Alignment.topRight"},
                 {S::bottom_left, "Alignment.bottomLeft"},
                 {S::bottom_center, "Alignment.bottomCenter"}},
                "Alignment.bottomRight");
}

std::string textGradientDirectionProp(vantrel::VtTextGradient_VtGradientDirection value) {
  using T = vantrel::VtTextGradient;
  return lookup(value,
                {{T::DIRECTION_LTR, "GradientDirection.ltr"},
                 {T::DIRECTION_TTB, "GradientDirection.ttb"},
                 {T::DIRECTION_BTT, "GradientDirection.btt"}},
                "GradientDirection.rtl");
}

std::string styleProp(vantrel::VtGoogleMap_VtGoogleMapStyle value) {
  using G = vantrel::VtGoogleMap;
  return lookup(value,
                {{G::DARK, "GoogleMapStyle.dark"},
                 {G::NIGHT, "GoogleMapStyle.night"},
                 {G::SILVER, "GoogleMapStyle.silver"},
                 {G::AUBERGINE, "GoogleMapStyle.aubergine"},
                 {G::RETRO, "GoogleMapStyle.retro"}},
                "GoogleMapStyle.standard");
}

std::string typeProp(vantrel::VtGoogleMap_VtGoogleMapType value) {
  using G = vantrel::VtGoogleMap;
  return lookup(value, {{G::TERRAIN, "MapType.terrain"}, {G::HYBRID, "MapType.hybrid"}, {G::SATELLITE, "MapType.satellite"}},
                "MapType.normal");
}

std::string styleProp(vantrel::VtStaticMap_VtStaticMapStyle value) {
  using M = vantrel::VtStaticMap;
  return lookup(value,
                {{M::Dark, "mapbox.MapBoxStyle.Dark"},
                 {M::Streets, "mapbox.MapBoxStyle.Streets"},
                 {M::Outdoors, "mapbox.MapBoxStyle.Outdoors"},
                 {M::Satellite, "mapbox.MapBoxStyle.Satellite_V9"},
                 {M::Detailed_Satellite, "mapbox.MapBoxStyle.Satellite_Street_V11"}},
                "mapbox.MapBoxStyle.Light");
}

std::string resolutionProp(vantrel::VtMuxBroadcast_VtMuxBroadcastResolution value) {
  using M = vantrel::VtMuxBroadcast;
  return lookup(value,
                {{M::RESOLUTION_240, "Resolution.RESOLUTION_240"},
                 {M::RESOLUTION_360, "Resolution.RESOLUTION_360"},
                 {M::RESOLUTION_480, "Resolution.RESOLUTION_480"},
                 {M::RESOLUTION_1080, "Resolution.RESOLUTION_1080"}},
                "Resolution.RESOLUTION_720");
}

std::string curveName(vantrel::VtCurve value) {
  return lookup(value,
                {{vantrel::EASE_IN_OUT, "Ease In Out"},
                 {vantrel::EASE_OUT, "Ease Out"},
                 {vantrel::BOUNCE_OUT, "Bounce"},
                 {vantrel::ELASTIC_OUT, "Elastic"},
                 {vantrel::LINEAR, "Linear"},
                 {vantrel::EASE_IN_OUT_QUINT, "Ease In Out Quint"}},
                "Ease In");
}

}  // namespace vt
