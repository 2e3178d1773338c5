#pragma once

#include "dkumorview/include/IKuDlgClipConfig.h"
#include "dkumorview/include/IKuDlgDvrPlaybackConfig.h"

// The plug-in's answers as one translated line each. A key is never shown.

CString DescribeClip(const SClipInfo& clip);
CString DescribeDownload(const SDvrPlaybackConfig& download);
