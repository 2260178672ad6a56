#pragma once
// A scratch program folder with a copy of the built report-definition
// template, and helpers to look into a report-definition file directly.

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace rapport_test {

inline std::string BuiltTemplate() { return std::string(TARVO4_PROGRAM_DIR) + "/rapport.zqt"; }

class RapportFolder {
public:
    RapportFolder()
    {
        std::filesystem::create_directories(Folder() + "/rapport");
        std::filesystem::copy_file(BuiltTemplate(), Template());
    }

    std::string Folder() const { return dir_.path().toStdString(); }
    std::string Template() const { return Folder() + "/rapport.zqt"; }
    std::string File() const { return Folder() + "/rapport/rapport.zqr"; }

    // Makes the file itself from the template, with statements run on it.
    void MakeFile(std::initializer_list<std::string> statements = {}) const
    {
        std::filesystem::copy_file(Template(), File());
        Run(File(), statements);
    }

    static void Run(const std::string& path, std::initializer_list<std::string> statements)
    {
        ado::Connection cn;
        cn.Open(path);
        for (const std::string& sql : statements) cn.Execute(sql);
    }

    static ado::Variant Value(const std::string& path, const std::string& sql)
    {
        ado::Connection cn;
        cn.Open(path);
        ado::Recordset rs;
        rs.Open(sql, cn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
        return rs.IsEOF() ? ado::Variant::Null() : rs.Fields(0).Value();
    }

    static long Count(const std::string& path, const std::string& sql)
    {
        return long(Value(path, "SELECT COUNT(*) FROM " + sql).ToLong());
    }

private:
    QTemporaryDir dir_;
};

}  // namespace rapport_test
