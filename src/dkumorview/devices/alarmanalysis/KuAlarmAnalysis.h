/*
 * Declares the object behind `IKuAlarmAnalysis`, with one conversion for JSON messages and one for
 * MDVR structures.
 */
#pragma once

#include "dkumorview/include/IKuAlarmAnalysis.h"
#include "registry/DVRObject.h"

class CKuAlarmAnalysis : public IKuAlarmAnalysis, public CDVRObject<CKuAlarmAnalysis, IDVRObject, 1> {
public:
    int Analysis(const char* message, char* output) override;
    int AnalysisMdvr(const SMdvrAlarmMessage* message, char* output) override;
};
