#pragma once

#include <vector>

#include "dkumorview/include/BlackBoxRecords.h"

/// What the file does not tell is 0.
struct GpxTrackPoint {
    double latitude = 0;
    double longitude = 0;
    SYSTEMTIME time;
};

/// A GPX 1.1 file with one track. It reads and writes the same under every locale.
class GpxFile {
public:
    /// False, with the path as before, for null.
    bool SetPath(const char* path);

    /// Writes a point for each record that has a fix on the globe; times are written as they stand. A name that is
    /// not UTF-8 is read as GBK, and what XML cannot hold is left out of it. On failure an existing file is as before.
    [[nodiscard]] bool Save(const CString& name, const std::vector<BlackBoxItem>* records) const;
    /// Appends the first segment of the first track and gives the track's name, if it has one: all its text and CDATA
    /// sections. The elements of GPX 1.1 or 1.0, or of no namespace, are known by their namespace, whatever their
    /// prefix. A latitude or longitude that is anything but a number on the globe with blanks around it reads as a
    /// missing one. False, with neither touched, when the file is missing or malformed.
    [[nodiscard]] bool Load(CString& name, std::vector<GpxTrackPoint>* points) const;

    /// The text between separator number `index` and the next; false when there are fewer.
    static bool GetField(CString& field, const char* text, int index, char separator);
    /// Reads a time of XML Schema such as "2024-03-05T07:04:09Z" as UTC: also without the leading zeros, with blanks
    /// around it, with a fraction of a second (which is dropped), without a zone (which is UTC) or with an offset,
    /// which is taken off; "24:00:00" is the midnight that ends the day. A day that its month lacks, a part that is
    /// missing or anything after the zone is no time, and leaves `time` untouched.
    static bool ParseTime(const CString& text, SYSTEMTIME& time);

private:
    CString m_path;
};
