#pragma once

// A demo database for a benchmark, built once into a temporary SQLite file
// and kept there for later runs.
#include "data/connection.h"
#include "data/schema.h"
#include "documents/demodata.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <optional>

inline Data::Connection openDemoDatabase(const QString &fileName, const Documents::DemoOptions &options)
{
    const QString path = QDir::tempPath() + QLatin1Char('/') + fileName;
    QString error;
    const bool fresh = !QFile::exists(path);
    Data::Connection::Options open;
    open.requireSchema = !fresh;
    open.createFile = true;
    auto c = Data::Connection::open(Data::targetFor(path, Data::AliasTarget::Source::Environment), "bench", &error,
                                    open);
    if (!c)
        qFatal("open: %s", qPrintable(error));
    if (fresh) {
        if (!Data::createSchema(c->db(), c->engine(), &error) || !Data::seedInitialData(c->db(), c->engine(), &error))
            qFatal("schema: %s", qPrintable(error));
        QSqlQuery(c->db()).exec("PRAGMA synchronous = NORMAL");
        const Documents::DemoResult r = Documents::fillDemo(c->db(), c->engine(), options);
        if (!r.ok)
            qFatal("demo: %s", qPrintable(r.error));
    }
    QSqlQuery(c->db()).exec("PRAGMA synchronous = NORMAL");
    return std::move(*c);
}
