#pragma once
// A small real database in a scratch folder, built from SQL statements, for
// tests that need a file on disk.

#include "platform/ado/Connection.h"

#include <QTemporaryDir>

#include <initializer_list>
#include <string>

namespace testing_support {

class TestDatabase {
public:
    explicit TestDatabase(std::initializer_list<const char*> statements = {},
                          const std::string& name = "test.mjd")
    {
        path_ = dir_.filePath(QString::fromStdString(name)).toStdString();
        ado::Connection::CreateDatabase(path_);
        connection_.Open(path_);
        for (const char* sql : statements) connection_.Execute(sql);
    }

    const std::string& Path() const { return path_; }
    std::string Folder() const { return dir_.path().toStdString(); }
    ado::Connection& Connection() { return connection_; }

private:
    QTemporaryDir dir_;
    std::string path_;
    ado::Connection connection_;
};

}  // namespace testing_support
