/*
 * Appends log entries as lines of compact JSON and reads the latest ones back, walking from the
 * end of the file. Both functions must agree on the field names.
 */
#include "kumain/log/LogFile.h"

#include <algorithm>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "classlib/File.h"
#include "pavlune/qt/Convert.h"

bool AppendLogEntry(const CString& path, const SLogEntry& entry) {
    const QJsonObject json = {{"time", ToQt(entry.time)},
                              {"operation", ToQt(entry.operation)},
                              {"recorder", ToQt(entry.recorder)},
                              {"channel", entry.channel},
                              {"text", ToQt(entry.text)}};
    // The line break comes first, so that what an interrupted write left behind cannot spoil this entry.
    const QByteArray line = "\n" + QJsonDocument(json).toJson(QJsonDocument::Compact);
    // The owner-only permissions take effect when opening creates the file. Success needs the
    // whole line written and flushed, since `write` may only have filled Qt's buffer.
    QFile file(ToQt(path));
    return file.open(QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner) && file.write(line) == line.size() &&
           file.flush();
}

std::vector<SLogEntry> ReadLogEntries(const CString& path, int count) {
    const QByteArrayList lines = QByteArray::fromStdString(CFile::ReadAll(path).value_or("")).split('\n');
    std::vector<SLogEntry> entries;
    // Walking backwards until `count` entries are found means that skipped lines do not use up the
    // count.
    for (auto line = lines.rbegin(); line != lines.rend() && std::ssize(entries) < count; ++line) {
        const QJsonObject json = QJsonDocument::fromJson(*line).object();
        const auto text = [&](const char* name) { return FromQt(json[name].toString()); };
        // A broken or empty line parses to an empty object, which lacks this key and is passed
        // over.
        if (json.contains("operation")) {
            entries.push_back(
                {text("time"), text("operation"), text("recorder"), json["channel"].toInt(-1), text("text")});
        }
    }
    std::ranges::reverse(entries);
    return entries;
}
