#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/wallpaper.h"

// Stands in for the desktop's programs: says which are installed, records every run and answers
// with the output and outcome the test chose.
class FakeToolRunner : public qm::platform::ToolRunner {
public:
    QStringList installed;          // programs find() knows
    QMap<QString, QString> output;  // what a program prints
    QString failing;                // a program that fails when run
    QList<QStringList> runs;        // program, then its arguments, for every run

    QString find(const QString& program) override {
        return installed.contains(program) ? QStringLiteral("/usr/bin/") + program : QString();
    }
    bool run(const QString& program, const QStringList& arguments, QString* out,
             QString* error) override {
        runs.append(QStringList{program} + arguments);
        *out = output.value(program.section(QLatin1Char('/'), -1));
        if (program.endsWith(failing) && !failing.isEmpty()) {
            *error = QStringLiteral("no such schema");
            return false;
        }
        return true;
    }
};
