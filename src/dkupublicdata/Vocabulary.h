#pragma once

#include <array>

// Keys that files, recorders and translations share. Their spelling is fixed.

/// The device group that every installation has and that group lists never offer.
inline constexpr const char* kGroupAutoKey = "@GroupAuto@";

/// The operations that permissions and the operation log name. Their texts are "LogType_" followed by the key.
inline constexpr std::array kOperationTypeKeys = {"DvrVersion",
                                                  "DvrShutdown",
                                                  "DvrRestart",
                                                  "DvrSleep",
                                                  "DvrTalk",
                                                  "DvrListen",
                                                  "DvrBroadcast",
                                                  "DvrNetCatImage",
                                                  "DvrOpenVideoLiveView",
                                                  "DvrCloseVideoLiveView",
                                                  "DvrPlayback",
                                                  "DvrClip",
                                                  "DvrVideoCatchImage",
                                                  "DvrPtz",
                                                  "DvrConfig",
                                                  "PcLogin",
                                                  "PcExit"};

/// The main alarm types. Their texts are "AlarmType_" followed by the key.
inline constexpr std::array kDvrAlarmTypeKeys = {
    "Dvr_userDefine", "Dvr_exigencyb",   "Dvr_shake",       "Dvr_noSignal",   "Dvr_cover",        "Dvr_openDoors",
    "Dvr_password",   "Dvr_startEngine", "Dvr_temperature", "Dvr_hardDiske",  "Dvr_inspect",      "Dvr_violation",
    "Dvr_speed",      "Dvr_areaRangce",  "Dvr_openDoorr",   "Dvr_gpsMachine", "Dvr_accelerAtion", "Dvr_voltage",
    "Dvr_fence",      "Dvr_move",        "Dvr_ipAddr",      "Dvr_rep"};
