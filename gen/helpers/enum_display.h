#pragma once
// Generated-source expressions and labels of display enums; values not
// listed (the undefined 0 included) take the default row.

#include <string>

#include "gen/schema.h"

namespace vt {

std::string skipAlignProp(vantrel::VtProjectWalkthroughStep_SkipAlignment value);
std::string textGradientDirectionProp(vantrel::VtTextGradient_VtGradientDirection value);
std::string styleProp(vantrel::VtGoogleMap_VtGoogleMapStyle value);
std::string typeProp(vantrel::VtGoogleMap_VtGoogleMapType value);
std::string styleProp(vantrel::VtStaticMap_VtStaticMapStyle value);
std::string resolutionProp(vantrel::VtMuxBroadcast_VtMuxBroadcastResolution value);
std::string curveName(vantrel::VtCurve value);

}  // namespace vt
