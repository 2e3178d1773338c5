/*
 * Collects the makers that features register and makes one feature of each for a host, by
 * ascending order; makers of equal order keep their registration sequence.
 */
#include "kumain/frame/Feature.h"

#include <map>

namespace {

std::multimap<EFeatureOrder, FeatureMaker>& Makers() {
    // Registration runs while other files' globals are initialised, in no fixed sequence, so the
    // map is built on first use.
    static std::multimap<EFeatureOrder, FeatureMaker> makers;
    return makers;
}

}  // namespace

bool RegisterFeature(EFeatureOrder order, FeatureMaker make) {
    Makers().emplace(order, make);
    return true;
}

std::vector<std::unique_ptr<CFeature>> MakeFeatures(CHost& host) {
    std::vector<std::unique_ptr<CFeature>> features;
    for (const auto& [order, make] : Makers()) {
        features.push_back(make(host));
    }
    return features;
}
