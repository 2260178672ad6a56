#pragma once
// A throw-away PostgreSQL server for the tests of the program database on a
// server: a new cluster (initdb) in a scratch folder, started with pg_ctl on
// a free port of 127.0.0.1, and an odbc.ini (through ODBCINI) that names it
// for the ODBC driver. The server runs as an ordinary user; when the tests
// run as root it runs as "nobody". Started at the first use in a test
// program and stopped when the program ends.
//
// The data sources of the odbc.ini:
//   Tarvo4Test     the database "tarvo4" with the program database's tables
//   Tarvo4Wrong    the same database with a wrong password
//   Tarvo4Nowhere  a port where no server listens
//   Tarvo4Silent   a port that takes the connection and never answers
//
// Where no PostgreSQL is installed or the server cannot start, Available()
// is false and Why() says why: the tests then skip with that message.

#include "platform/ado/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#define SKIP_WITHOUT_POSTGRESQL()                                                              \
    do {                                                                                       \
        if (!testing_support::PgCluster::Shared().Available())                                 \
            GTEST_SKIP() << "PostgreSQL niet beschikbaar: " << testing_support::PgCluster::Shared().Why(); \
    } while (0)

namespace testing_support {

class PgCluster {
public:
    static constexpr const char* kDataSource = "Tarvo4Test";
    static constexpr const char* kUser = "tarvo4";
    static constexpr const char* kPassword = "geheim-T4";

    static PgCluster& Shared()
    {
        static PgCluster cluster;
        return cluster;
    }

    bool Available() const { return why_.empty(); }
    const std::string& Why() const { return why_; }
    std::string Dsn(const char* name = kDataSource) const { return std::string("DSN=") + name; }
    // The program database named through its driver instead of a data source.
    std::string DriverConnection(const std::string& driver) const
    {
        return "DRIVER={" + driver + "};Servername=127.0.0.1;Port=" + std::to_string(port_) +
               ";Database=tarvo4;Username=" + kUser + ";Password=" + kPassword;
    }
    std::string DriverFile() const { return driver_.toStdString(); }
    int Port() const { return port_; }
    // The odbc.ini that names the data sources (ODBCINI points at it).
    std::string OdbcIni() const { return folder_.filePath("odbc.ini").toStdString(); }
    std::string Binaries() const { return bin_.toStdString(); }

    // Empties the program database's tables, for a test that counts rows.
    void ClearTables()
    {
        ado::Connection connection;
        connection.Open(Dsn());
        connection.Execute("DELETE FROM INI");
        connection.Execute("DELETE FROM Gebruiker");
    }

    ~PgCluster() { Stop(); }

    // Stops the server at once, as a server lost would go.
    void Stop()
    {
        if (silentSocket_ >= 0) ::close(silentSocket_);
        silentSocket_ = -1;
        if (!started_) return;
        // Runs at the program's end, when Qt's application object is gone.
        const std::string user = ::geteuid() == 0 ? "runuser -u nobody -- " : "";
        const std::string command = user + "'" + bin_.toStdString() + "/pg_ctl' -D '" + data_.toStdString() +
                                    "' -m immediate stop >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "PostgreSQL-testserver niet gestopt\n");
        started_ = false;
    }

    // Restarts the server as an administrator would: every connection to it
    // is dropped, and it answers again on the same port. False when it did
    // not come back.
    bool Restart()
    {
        if (!started_) return false;
        QString output;
        return Run("pg_ctl", {"-D", data_, "-l", folder_.path() + "/server.log", "-w", "-t", "30", "-m", "fast",
                              "restart"},
                   output);
    }

private:
    PgCluster()
    {
        if (!folder_.isValid()) {
            why_ = "geen tijdelijke map";
            return;
        }
        bin_ = FindBinaries();
        driver_ = FindDriver();
        if (bin_.isEmpty()) why_ = "initdb en pg_ctl niet gevonden onder /usr/lib/postgresql";
        else if (driver_.isEmpty()) why_ = "het ODBC-stuurprogramma psqlodbcw.so niet gevonden";
        else Start();
    }

    static QString FindBinaries()
    {
        const QDir versions("/usr/lib/postgresql");
        const QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
        for (const QString& version : found) {
            const QString bin = versions.filePath(version + "/bin");
            if (QFileInfo::exists(bin + "/initdb") && QFileInfo::exists(bin + "/pg_ctl")) return bin;
        }
        return {};
    }

    static QString FindDriver()
    {
        const QDir lib("/usr/lib");
        for (const QString& arch : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString path = lib.filePath(arch + "/odbc/psqlodbcw.so");
            if (QFileInfo::exists(path)) return path;
        }
        return {};
    }

    // A port of 127.0.0.1 that nothing listens on now; `keep` leaves the
    // socket listening (it then never answers).
    static int FreePort(int* keep = nullptr)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        if (keep && port && ::listen(fd, 4) == 0) {
            *keep = fd;
            return port;
        }
        ::close(fd);
        return port;
    }

    // Runs a server program as the cluster's user; its output for the reason.
    bool Run(const QString& program, const QStringList& arguments, QString& output)
    {
        QProcess process;
        QStringList args = arguments;
        QString command = bin_ + "/" + program;
        if (::geteuid() == 0) {
            args.prepend(command);
            args.prepend("--");
            args.prepend("nobody");
            args.prepend("-u");
            command = "runuser";
        }
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(command, args);
        const bool finished = process.waitForFinished(60000);
        output = QString::fromLocal8Bit(process.readAll()).trimmed();
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    void GiveToServerUser(const QString& path)
    {
        if (::geteuid() != 0) return;
        if (const passwd* user = ::getpwnam("nobody")) {
            if (::chown(path.toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0) why_ = "chown mislukt";
        }
    }

    void Start()
    {
        const QString root = folder_.path();
        GiveToServerUser(root);
        QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                        QFile::ExeOther);
        const QString passwordFile = root + "/pw";
        {
            std::ofstream(passwordFile.toStdString()) << kPassword << "\n";
        }
        GiveToServerUser(passwordFile);
        data_ = root + "/data";
        QString output;
        if (!Run("initdb", {"-D", data_, "-U", kUser, "--pwfile=" + passwordFile, "-A", "scram-sha-256", "-E",
                            "UTF8", "--locale=C", "--no-sync", "--no-instructions"},
                 output)) {
            why_ = "initdb mislukt: " + output.right(300).toStdString();
            return;
        }
        port_ = FreePort();
        const QString options = QString("-p %1 -k %2 -h 127.0.0.1 -c fsync=off -c full_page_writes=off "
                                        "-c shared_buffers=16MB -c max_connections=20")
                                    .arg(port_)
                                    .arg(root);
        if (!Run("pg_ctl", {"-D", data_, "-l", root + "/server.log", "-w", "-t", "30", "-o", options, "start"},
                 output)) {
            why_ = "pg_ctl start mislukt: " + output.right(300).toStdString();
            return;
        }
        started_ = true;
        WriteOdbcIni();
        try {
            CreateProgramDatabase();
        } catch (const std::exception& e) {
            why_ = std::string("de programmadatabase kon niet worden aangemaakt: ") + e.what();
        }
    }

    void WriteOdbcIni()
    {
        const int nowhere = FreePort();
        const int silent = FreePort(&silentSocket_);
        const std::string path = folder_.path().toStdString() + "/odbc.ini";
        std::ofstream ini(path);
        const auto entry = [&](const char* name, const char* database, int port, const char* password) {
            ini << "[" << name << "]\nDriver = " << driver_.toStdString() << "\nServername = 127.0.0.1\nPort = "
                << port << "\nDatabase = " << database << "\nUsername = " << kUser << "\nPassword = " << password
                << "\n\n";
        };
        entry("Tarvo4Admin", "postgres", port_, kPassword);
        entry(kDataSource, "tarvo4", port_, kPassword);
        entry("Tarvo4Wrong", "tarvo4", port_, "fout");
        entry("Tarvo4Nowhere", "tarvo4", nowhere, kPassword);
        entry("Tarvo4Silent", "tarvo4", silent, kPassword);
        ini.close();
        ::setenv("ODBCINI", path.c_str(), 1);
    }

    // The database "tarvo4" with the tables of the program database, made
    // through the layer's own translation of data/tarvo4.sql.
    void CreateProgramDatabase()
    {
        {
            ado::Connection admin;
            admin.Open("DSN=Tarvo4Admin");
            admin.Execute("CREATE DATABASE tarvo4");
        }
        ado::Connection connection;
        connection.Open(Dsn());
        const std::string script = std::string(TARVO4_SOURCE_DIR) + "/data/tarvo4.sql";
        std::ifstream in(script);
        if (!in) throw std::runtime_error("kan " + script + " niet lezen");
        std::string statement, line;
        while (std::getline(in, line)) {
            statement += line + "\n";
            if (sqlite3_complete(statement.c_str())) {
                if (statement.find_first_not_of(" \t\r\n;") != std::string::npos) connection.Execute(statement);
                statement.clear();
            }
        }
    }

    QTemporaryDir folder_{QDir::tempPath() + "/t4pg-XXXXXX"};
    QString bin_;
    QString driver_;
    QString data_;
    int port_ = 0;
    int silentSocket_ = -1;
    bool started_ = false;
    std::string why_;
};

}  // namespace testing_support
