#pragma once
#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <functional>

#include "common/classic/RuntimeError.h"
#include "support/TestSupport.h"
#include "tridomo/model/TridomoModel.h"

// A copy of the fixture tree (cockpit, image and map folders) in a fresh
// temporary folder, so tests may change the gauge files.
class GaugeTree {
public:
    GaugeTree();
    QString Root() const { return folder_.Path(); }
    QString Gauge(const QString& name) const;  // full path of a gauge file
    QByteArray Read(const QString& relative) const { return folder_.Read(relative); }
    void Write(const QString& relative, const QByteArray& bytes) const { folder_.Write(relative, bytes); }
    // A model pointed at the test cockpit, as the client prepares it.
    void Prepare(TridomoModel& model) const;

private:
    TempFolder folder_;
};

inline const QString kCockpit = QStringLiteral("Cockpits\\Test\\gauges1");

// Sections and keys of an ini file, names in lower case, in file order of
// the sections' first appearance.
using IniContent = QMap<QString, QMap<QString, QString>>;
IniContent ParseIni(const QByteArray& bytes);

// Runs the call and expects RuntimeError with that number.
void ExpectError(int number, const std::function<void()>& call);
