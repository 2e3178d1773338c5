#include "kumain/frame/Host.h"
#include "kumain/sample/SampleServer.h"

namespace {

/// The host speaks no network protocol, so the only cloud server that it can reach is the sample one.
class CServerLoginFeature final : public CFeature {
public:
    explicit CServerLoginFeature(CHost& host) : CFeature(host) {
        SetServerLoginVerifier(host.IsSample() ? &m_sampleServer : nullptr);
    }
    ~CServerLoginFeature() override { SetServerLoginVerifier(nullptr); }

    bool SeedSample() override { return CSampleServer::Seed(); }

private:
    CSampleServer m_sampleServer;
};

const bool kRegistered = RegisterFeature<CServerLoginFeature>(EFeatureOrder::kLogin);

}  // namespace
