#include "kumain/sample/SampleBlackBox.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numbers>
#include <random>

#include "dkumorview/include/MapAreas.h"
#include "dkupublicdata/settings/DataEnvironment.h"

namespace {

/// Metres east and north of the town centre.
struct SPlace {
    double east;
    double north;
};

/// The stretch from one place of the route to the next.
struct SLeg {
    SPlace from;
    double speedKmh;
    bool beginsAtStop;
    bool isTunnel = false;
};

constexpr std::array kRoute = {
    SLeg{{-2600, -1300}, 42, true}, SLeg{{-1700, -1350}, 44, true},     SLeg{{-1000, -900}, 38, false},
    SLeg{{-450, -350}, 28, true},   SLeg{{-400, 200}, 26, true},        SLeg{{350, 280}, 34, true},
    SLeg{{900, -150}, 46, false},   SLeg{{1700, -250}, 48, true},       SLeg{{2500, 300}, 52, false},
    SLeg{{2300, 1300}, 56, true},   SLeg{{900, 1650}, 50, false, true}, SLeg{{100, 1600}, 57, false},
    SLeg{{-1800, 1200}, 45, true},  SLeg{{-2500, 400}, 43, false},      SLeg{{-2150, -450}, 40, true},
};
constexpr std::array kTownCentre = {SPlace{-850, -550}, SPlace{300, -700}, SPlace{750, 100}, SPlace{350, 700},
                                    SPlace{-750, 600}};
/// First and last minute of the day.
constexpr std::array kShifts = {std::pair(6 * 60, 10 * 60), std::pair(11 * 60, 14 * 60), std::pair(15 * 60, 19 * 60)};
constexpr int kMinutesPerFile = 30;

enum EInput { kFrontDoor, kRearDoor, kBrake, kLeftTurn, kHorn, kRightTurn };
constexpr std::array kInputKinds = {"FD", "RD", "BR", "LT", "HN", "RT"};
enum EAlarm { kPanicButton = 1, kVideoLoss, kImpact, kInputAlarm };

constexpr double kKmhPerMetrePerSecond = 3.6;
constexpr double kGravity = 9.81;

SGpsPoint ToGps(SPlace place) {
    constexpr SGpsPoint kCentre = {9.5, 51.25};
    constexpr double kMetresPerDegree = 111'320;
    return {kCentre.longitude + place.east / (kMetresPerDegree * std::cos(kCentre.latitude * std::numbers::pi / 180)),
            kCentre.latitude + place.north / kMetresPerDegree};
}

class CBus {
public:
    explicit CBus(std::size_t seed) : m_random(seed) {}

    /// Drives on for a second.
    BlackBoxItem Step() {
        const double before = m_speed;
        const bool brakesHard = m_speed > 8 && Happens(2500);
        Drive(brakesHard);

        BlackBoxItem record;
        const SPlace from = Leg().from;
        const SPlace to = Leg(1).from;
        const double part = m_driven / Length();
        const SGpsPoint position = ToGps({std::lerp(from.east, to.east, part), std::lerp(from.north, to.north, part)});
        if (!Leg().isTunnel) {
            record.gpsValid = 1;
            record.longitude = position.longitude;
            record.latitude = position.latitude;
        }
        record.speed = static_cast<std::uint16_t>(std::lround(m_speed * kKmhPerMetrePerSecond));
        record.hasAcceleration = 1;
        record.accX = static_cast<float>((m_speed - before) / kGravity);
        record.accY = m_speed > 8 && Happens(4000) ? 0.47F : Shake();
        record.accZ = 1 + Shake();
        SetInputs(record, brakesHard);
        return record;
    }

    bool Happens(unsigned onceIn) { return m_random() % onceIn == 0; }

private:
    const SLeg& Leg(std::size_t ahead = 0) const { return kRoute[(m_leg + ahead) % kRoute.size()]; }
    double Length() const {
        return std::hypot(Leg(1).from.east - Leg().from.east, Leg(1).from.north - Leg().from.north);
    }
    float Shake() { return static_cast<float>(m_random() % 100) / 1000 - 0.05F; }

    void Drive(bool brakesHard) {
        if (m_dwell > 0) {
            --m_dwell;
            m_speed = 0;
            return;
        }
        double wanted = Leg().speedKmh * m_haste / kKmhPerMetrePerSecond;
        if (Leg(1).beginsAtStop) {
            wanted = std::min(wanted, std::max(std::sqrt(Length() - m_driven), 1.0));
        }
        m_speed += brakesHard ? -4.6 : std::clamp(wanted - m_speed, -2.0, 1.0);
        m_driven += m_speed;
        if (m_driven >= Length()) {
            m_driven = 0;
            ++m_leg;
            m_dwell = Leg().beginsAtStop ? 15 + static_cast<int>(m_random() % 30) : 0;
            m_haste = 0.85 + static_cast<double>(m_random() % 30) / 100;
        }
    }

    void SetInputs(BlackBoxItem& record, bool brakesHard) {
        for (std::size_t input = 0; input < kInputKinds.size(); ++input) {
            std::strcpy(record.inputKinds[input], kInputKinds[input]);
        }
        std::ranges::fill(record.inputActiveState, 1);
        record.inputState[kFrontDoor] = m_dwell > 3;
        record.inputState[kRearDoor] = m_dwell > 12;
        record.inputState[kBrake] = record.accX < -0.03F;
        record.inputState[kLeftTurn] = m_dwell > 0 && m_dwell <= 3;
        record.inputState[kRightTurn] = Leg(1).beginsAtStop && Length() - m_driven < 20;
        record.inputState[kHorn] = brakesHard || Happens(6000);
    }

    std::mt19937 m_random;
    std::size_t m_leg = 0;
    double m_driven = 0;  ///< metres along the leg
    double m_speed = 0;   ///< metres a second
    double m_haste = 1;
    int m_dwell = 0;  ///< seconds left at the stop
};

void LogAlarms(CBus& bus, const BlackBoxItem& record, std::vector<BlackBoxAlarmRecord>& alarms) {
    const auto log = [&](EAlarm number, const char* text, const char* subType) {
        alarms.push_back({text, number, subType, ToDateTime(record.time)});
    };
    if (record.accY > 0.4F) {
        log(kImpact, "", "Y");
    } else if (bus.Happens(15'000)) {
        log(kVideoLoss, "CH3", "");
    } else if (bus.Happens(25'000)) {
        log(kPanicButton, "", "");
    } else if (record.inputState[kRearDoor] && bus.Happens(2000)) {
        log(kInputAlarm, "2", "");
    }
}

}  // namespace

SBlackBoxDay MakeSampleBlackBoxDay(const CString& deviceKey, const COleDateTime& midnight) {
    const auto at = [&](int minute) { return midnight + COleDateTimeSpan(0, 0, minute, 0); };
    CBus bus(std::hash<CString>()(deviceKey + midnight.Format("%Y%m%d")));
    SBlackBoxDay day;
    for (const auto& [first, last] : kShifts) {
        for (int minute = first; minute < last; ++minute) {
            if ((minute - first) % kMinutesPerFile == 0) {
                day.recordings.push_back({at(minute), at(minute + kMinutesPerFile)});
            }
            for (SYSTEMTIME time = ToSystemTime(at(minute)); time.wSecond < 60; ++time.wSecond) {
                BlackBoxItem& record = day.records.emplace_back(bus.Step());
                record.time = time;
                LogAlarms(bus, record, day.alarms);
            }
        }
    }
    return day;
}

bool SeedSampleFence() {
    CFIniFile settings(CDataEnvironment::GetData()->GetPathUser() + kBlackBoxSettingsFile);
    if (!LoadMapAreas(settings).empty()) {
        return true;
    }
    std::vector<SGpsPoint> corners;
    std::ranges::transform(kTownCentre, std::back_inserter(corners), ToGps);
    return settings.Edit([&](CIniDocument& document) {
        document.Set(kMapAreaSection, "Town centre", FormatAreaText(corners));
        document.Set("GPSList", "List", "Town centre;");
        document.Set("Switch", "Fence", 1);
    });
}
