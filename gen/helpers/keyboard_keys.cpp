#include "gen/helpers/keyboard_keys.h"

#include <unordered_map>
#include <vector>

namespace vt {
namespace {

// Runs of consecutive ids: the first id and the names in id order.
struct KeyRun {
  int64_t first;
  std::vector<const char*> names;
};

const std::vector<KeyRun>& keyRuns() {
  static const std::vector<KeyRun> runs{
    {0x20, {"space", "exclamation", "quote", "numberSign", "dollar", "percent", "ampersand", "quoteSingle",
      "parenthesisLeft", "parenthesisRight", "asterisk", "add", "comma", "minus", "period", "slash", "digit0",
      "digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7", "digit8", "digit9", "colon", "semicolon",
      "less", "equal", "greater", "question", "at"}},
    {0x5b, {"bracketLeft", "backslash", "bracketRight", "caret", "underscore", "backquote", "keyA", "keyB", "keyC",
      "keyD", "keyE", "keyF", "keyG", "keyH", "keyI", "keyJ", "keyK", "keyL", "keyM", "keyN", "keyO", "keyP", "keyQ",
      "keyR", "keyS", "keyT", "keyU", "keyV", "keyW", "keyX", "keyY", "keyZ", "braceLeft", "bar", "braceRight",
      "tilde"}},
    {0x100000001, {"unidentified"}},
    {0x100000008, {"backspace", "tab"}},
    {0x10000000d, {"enter"}},
    {0x10000001b, {"escape"}},
    {0x10000007f, {"delete"}},
    {0x100000101, {"accel"}},
    {0x100000103, {"altGraph", "capsLock"}},
    {0x100000106, {"fn", "fnLock", "hyper"}},
    {0x10000010a, {"numLock"}},
    {0x10000010c, {"scrollLock"}},
    {0x10000010e, {"superKey", "symbol", "symbolLock", "shiftLevel5"}},
    {0x100000301, {"arrowDown", "arrowLeft", "arrowRight", "arrowUp", "end", "home", "pageDown", "pageUp"}},
    {0x100000401, {"clear", "copy", "crSel", "cut", "eraseEof", "exSel", "insert", "paste", "redo", "undo"}},
    {0x100000501, {"accept", "again", "attn", "cancel", "contextMenu", "execute", "find", "help", "pause", "play",
      "props", "select", "zoomIn", "zoomOut"}},
    {0x100000601, {"brightnessDown", "brightnessUp", "camera", "eject", "logOff", "power", "powerOff", "printScreen",
      "hibernate", "standby", "wakeUp"}},
    {0x100000701, {"allCandidates", "alphanumeric", "codeInput", "compose", "convert", "finalMode", "groupFirst",
      "groupLast", "groupNext", "groupPrevious", "modeChange", "nextCandidate", "nonConvert", "previousCandidate",
      "process", "singleCandidate", "hangulMode", "hanjaMode", "junjaMode", "eisu", "hankaku", "hiragana",
      "hiraganaKatakana", "kanaMode", "kanjiMode", "katakana", "romaji", "zenkaku", "zenkakuHankaku"}},
    {0x100000801, {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "f13", "f14", "f15",
      "f16", "f17", "f18", "f19", "f20", "f21", "f22", "f23", "f24"}},
    {0x100000901, {"soft1", "soft2", "soft3", "soft4", "soft5", "soft6", "soft7", "soft8"}},
    {0x100000a01, {"close", "mailForward", "mailReply", "mailSend", "mediaPlayPause"}},
    {0x100000a07, {"mediaStop", "mediaTrackNext", "mediaTrackPrevious", "newKey", "open", "print", "save",
      "spellCheck", "audioVolumeDown", "audioVolumeUp", "audioVolumeMute"}},
    {0x100000b01, {"launchApplication2", "launchCalendar", "launchMail", "launchMediaPlayer", "launchMusicPlayer",
      "launchApplication1", "launchScreenSaver", "launchSpreadsheet", "launchWebBrowser", "launchWebCam",
      "launchWordProcessor", "launchContacts", "launchPhone", "launchAssistant", "launchControlPanel"}},
    {0x100000c01, {"browserBack", "browserFavorites", "browserForward", "browserHome", "browserRefresh",
      "browserSearch", "browserStop"}},
    {0x100000d01, {"audioBalanceLeft", "audioBalanceRight", "audioBassBoostDown", "audioBassBoostUp",
      "audioFaderFront", "audioFaderRear", "audioSurroundModeNext", "avrInput", "avrPower", "channelDown",
      "channelUp", "colorF0Red", "colorF1Green", "colorF2Yellow", "colorF3Blue", "colorF4Grey", "colorF5Brown",
      "closedCaptionToggle", "dimmer", "displaySwap", "exit", "favoriteClear0", "favoriteClear1", "favoriteClear2",
      "favoriteClear3", "favoriteRecall0", "favoriteRecall1", "favoriteRecall2", "favoriteRecall3", "favoriteStore0",
      "favoriteStore1", "favoriteStore2", "favoriteStore3", "guide", "guideNextDay", "guidePreviousDay", "info",
      "instantReplay", "link", "listProgram", "liveContent", "lock", "mediaApps", "mediaFastForward", "mediaLast",
      "mediaPause", "mediaPlay", "mediaRecord", "mediaRewind", "mediaSkip", "nextFavoriteChannel", "nextUserProfile",
      "onDemand", "pInPDown", "pInPMove", "pInPToggle", "pInPUp", "playSpeedDown", "playSpeedReset", "playSpeedUp",
      "randomToggle", "rcLowBattery", "recordSpeedNext", "rfBypass", "scanChannelsToggle", "screenModeNext",
      "settings", "splitScreenToggle", "stbInput", "stbPower", "subtitle", "teletext", "tv", "tvInput", "tvPower",
      "videoModeNext", "wink", "zoomToggle", "dvr", "mediaAudioTrack", "mediaSkipBackward", "mediaSkipForward",
      "mediaStepBackward", "mediaStepForward", "mediaTopMenu", "navigateIn", "navigateNext", "navigateOut",
      "navigatePrevious", "pairing", "mediaClose"}},
    {0x100000e02, {"audioBassBoostToggle"}},
    {0x100000e04, {"audioTrebleDown", "audioTrebleUp", "microphoneToggle", "microphoneVolumeDown",
      "microphoneVolumeUp", "microphoneVolumeMute"}},
    {0x100000f01, {"speechCorrectionList", "speechInputToggle"}},
    {0x100001001, {"appSwitch", "call", "cameraFocus", "endCall", "goBack", "goHome", "headsetHook",
      "lastNumberRedial", "notification", "mannerMode", "voiceDial"}},
    {0x100001101, {"tv3DMode", "tvAntennaCable", "tvAudioDescription", "tvAudioDescriptionMixDown",
      "tvAudioDescriptionMixUp", "tvContentsMenu", "tvDataService", "tvInputComponent1", "tvInputComponent2",
      "tvInputComposite1", "tvInputComposite2", "tvInputHDMI1", "tvInputHDMI2", "tvInputHDMI3", "tvInputHDMI4",
      "tvInputVGA1", "tvMediaContext", "tvNetwork", "tvNumberEntry", "tvRadioService", "tvSatellite", "tvSatelliteBS",
      "tvSatelliteCS", "tvSatelliteToggle", "tvTerrestrialAnalog", "tvTerrestrialDigital", "tvTimer"}},
    {0x100001201, {"key11", "key12"}},
    {0x200000000, {"suspend", "resume", "sleep", "abort"}},
    {0x200000010, {"lang1", "lang2", "lang3", "lang4", "lang5"}},
    {0x200000020, {"intlBackslash", "intlRo", "intlYen"}},
    {0x200000100, {"controlLeft", "controlRight", "shiftLeft", "shiftRight", "altLeft", "altRight", "metaLeft",
      "metaRight"}},
    {0x2000001f0, {"control"}},
    {0x2000001f2, {"shift"}},
    {0x2000001f4, {"alt"}},
    {0x2000001f6, {"meta"}},
    {0x20000020d, {"numpadEnter"}},
    {0x200000228, {"numpadParenLeft", "numpadParenRight", "numpadMultiply", "numpadAdd", "numpadComma",
      "numpadSubtract", "numpadDecimal", "numpadDivide", "numpad0", "numpad1", "numpad2", "numpad3", "numpad4",
      "numpad5", "numpad6", "numpad7", "numpad8", "numpad9"}},
    {0x20000023d, {"numpadEqual"}},
    {0x200000301, {"gameButton1", "gameButton2", "gameButton3", "gameButton4", "gameButton5", "gameButton6",
      "gameButton7", "gameButton8", "gameButton9", "gameButton10", "gameButton11", "gameButton12", "gameButton13",
      "gameButton14", "gameButton15", "gameButton16", "gameButtonA", "gameButtonB", "gameButtonC", "gameButtonLeft1",
      "gameButtonLeft2", "gameButtonMode", "gameButtonRight1", "gameButtonRight2", "gameButtonSelect",
      "gameButtonStart", "gameButtonThumbLeft", "gameButtonThumbRight", "gameButtonX", "gameButtonY", "gameButtonZ"}},
  };
  return runs;
}

}  // namespace

std::optional<std::string> friendlyKeyName(int64_t keyId) {
  static const std::unordered_map<int64_t, const char*> names = [] {
    std::unordered_map<int64_t, const char*> map;
    for (const KeyRun& run : keyRuns())
      for (std::size_t i = 0; i < run.names.size(); ++i) map.emplace(run.first + static_cast<int64_t>(i), run.names[i]);
    return map;
  }();
  auto it = names.find(keyId);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

}  // namespace vt
