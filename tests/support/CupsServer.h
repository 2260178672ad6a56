#pragma once
// A throw-away CUPS print server for the tests that print on a real queue:
// its own cupsd, with every folder (configuration, spool, cache, logs) in a
// scratch folder and listening only on a socket there, so that it neither
// needs nor touches the machine's print system. CUPS_SERVER names that
// socket, so that the program's printer dialog and Qt's printing see only
// this server's queues. Started at the first use in a test program and
// stopped when the program ends.
//
// The queue "Tarvo4PDF" uses the generic PDF printer's driver of CUPS's
// filters, so that a job passes CUPS's own filters (pdftopdf: paper, page
// size, orientation) as on a printer that takes PDF. Its back end is a small
// one of the test's own in the server's private ServerBin (the other programs
// of ServerBin are links to the system's): the cups-pdf back end writes where
// /etc/cups/cups-pdf.conf says (the job owner's home), which a test cannot
// point at its scratch folder, and its driver turns the job into PostScript
// whose fonts pdftotext can no longer read. The test back end writes the PDF
// it gets into Uitvoer() (PostScript it turns into PDF with ghostscript, as
// cups-pdf does); it also keeps the job's options beside it (job<n>.options),
// so that a test can see the paper and orientation that reached the printer.
//
// Where CUPS, the driver or ghostscript is missing or the server does not
// start, Available() is false and Why() says why: the tests then skip.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#define SKIP_WITHOUT_CUPS()                                                                            \
    do {                                                                                               \
        if (!testing_support::CupsServer::Shared().Available())                                        \
            GTEST_SKIP() << "CUPS niet beschikbaar: " << testing_support::CupsServer::Shared().Why(); \
    } while (0)

namespace testing_support {

class CupsServer {
public:
    static constexpr const char* kQueue = "Tarvo4PDF";

    static CupsServer& Shared()
    {
        static CupsServer server;
        return server;
    }

    bool Available() const { return why_.empty(); }
    const std::string& Why() const { return why_; }
    QString Uitvoer() const { return map_.path() + "/uit"; }

    // Makes the PDF queue, the default one.
    bool MaakWachtrij()
    {
        return Beheer("lpadmin", {"-p", kQueue, "-E", "-v", QString("tarvo4pdf:") + Uitvoer(), "-P", kPpd, "-o",
                                  "PageSize=A4"}) &&
               Beheer("lpadmin", {"-d", kQueue}) && Beheer("cupsenable", {kQueue}) &&
               Beheer("cupsaccept", {kQueue});
    }
    // Removes the queue; one that is not there is no failure to retry.
    void VerwijderWachtrijen() { Run("lpadmin", {"-x", kQueue}); }

    // Runs an administration command (lpadmin, cupsenable, ...) on this
    // server until it succeeds: with many test programs starting at once the
    // scheduler may not answer a command at the first try. False once the
    // deadline (a hang guard) has passed.
    bool Beheer(const QString& programma, const QStringList& argumenten) const
    {
        QElapsedTimer sinds;
        sinds.start();
        while (!Run(programma, argumenten)) {
            if (sinds.elapsed() > Geduld()) return false;
            QThread::msleep(200);
        }
        return true;
    }

    // The PDF of the n-th job once the back end has written it; empty after
    // the time-out.
    QString WachtOpTaak(int n, int wachtMs = 60000) const
    {
        const QString pdf = Uitvoer() + QString("/job%1.pdf").arg(n);
        const QString klaar = Uitvoer() + QString("/job%1.klaar").arg(n);
        for (int t = 0; t < wachtMs; t += 100) {
            if (QFile::exists(klaar)) return pdf;
            QThread::msleep(100);
        }
        return {};
    }
    QString Opties(int n) const
    {
        QFile bestand(Uitvoer() + QString("/job%1.options").arg(n));
        return bestand.open(QIODevice::ReadOnly) ? QString::fromUtf8(bestand.readAll()).trimmed() : QString();
    }

    // Stops the scheduler it started (by its own process id).
    ~CupsServer()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int t = 0; t < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++t) usleep(100000);
        if (waitpid(pid_, nullptr, WNOHANG) == 0) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
    }

private:
    static constexpr const char* kPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
    static constexpr const char* kCupsd = "/usr/sbin/cupsd";
    static constexpr const char* kSystemBin = "/usr/lib/cups";

    CupsServer()
    {
        for (const char* nodig : {kCupsd, "/usr/sbin/lpadmin", kPpd, "/usr/bin/gs"})
            if (!QFileInfo::exists(nodig)) {
                why_ = std::string(nodig) + " ontbreekt (pakketten cups, cups-client, cups-filters, ghostscript)";
                return;
            }
        if (!map_.isValid()) {
            why_ = "geen tijdelijke map";
            return;
        }
        Inrichten();
        Starten();
    }

    void Inrichten()
    {
        const QString m = map_.path();
        // The scheduler runs filters and back ends as the user "lp": they must
        // reach the spool and write the output.
        QFile::setPermissions(m, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                     QFileDevice::ExeGroup);
        for (const char* sub : {"etc", "spool", "cache", "state", "log", "bin/backend"}) QDir().mkpath(m + "/" + sub);
        for (const char* sub : {"uit", "tmp"}) {
            QDir().mkpath(m + "/" + sub);
            QFile::setPermissions(m + "/" + sub, QFileDevice::Permissions(0x7777));
        }
        for (const char* sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"}) {
            const QString systeem = QString(kSystemBin) + "/" + sub;
            if (QFileInfo::exists(systeem)) QFile::link(systeem, m + "/bin/" + sub);
        }
        Schrijf(m + "/bin/backend/tarvo4pdf",
                "#!/bin/sh\n"
                "# Called without arguments: the back end names itself.\n"
                "[ $# -eq 0 ] && { echo 'file tarvo4pdf \"Tarvo4 test\" \"Tarvo4 test PDF\"'; exit 0; }\n"
                "uit=\"${DEVICE_URI#tarvo4pdf:}\"\n"
                "taak=\"$uit/job$1.in\"\n"
                "if [ -n \"$6\" ]; then cp \"$6\" \"$taak\"; else cat > \"$taak\"; fi\n"
                "printf '%s\\n' \"$5\" > \"$uit/job$1.options\"\n"
                "if head -c 4 \"$taak\" | grep -q '%PDF'; then mv \"$taak\" \"$uit/job$1.pdf\"\n"
                "else gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile=\"$uit/job$1.pdf\" \"$taak\" || exit 1; fi\n"
                "touch \"$uit/job$1.klaar\"\n");
        QFile::setPermissions(m + "/bin/backend/tarvo4pdf", QFileDevice::Permissions(0x7555));
        Schrijf(m + "/etc/cupsd.conf", "Listen " + Socket() +
                                           "\nLogLevel info\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                           "</Policy>\n");
        Schrijf(m + "/etc/cups-files.conf", "ServerRoot " + m + "/etc\nServerBin " + m + "/bin\nRequestRoot " + m +
                                                "/spool\nCacheDir " + m + "/cache\nStateDir " + m + "/state\nTempDir " +
                                                m + "/tmp\nErrorLog " + m + "/log/error_log\nAccessLog " + m +
                                                "/log/access_log\nPageLog " + m + "/log/page_log\n");
    }

    void Starten()
    {
        // Started with fork and exec rather than QProcess: it is stopped when
        // the test program ends, after Qt's application object has gone.
        const std::string m = map_.path().toStdString();
        const std::string conf = m + "/etc/cupsd.conf", files = m + "/etc/cups-files.conf", log = m + "/log/cupsd";
        pid_ = fork();
        if (pid_ == 0) {
            const int uit = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (uit >= 0) dup2(uit, 1), dup2(uit, 2);
            execl(kCupsd, kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid_ < 0) {
            why_ = "cupsd start niet";
            return;
        }
        // Set before anything in the test program asks for printers: the CUPS
        // library keeps the server it first used.
        setenv("CUPS_SERVER", Socket().toUtf8().constData(), 1);
        if (!WachtOpScheduler()) why_ = "cupsd antwoordt niet (zie " + log + ")";
    }

    // Until the scheduler answers on its socket. lpstat -r ends with 0
    // whether it runs or not: only its words tell (in English by LC_ALL=C).
    bool WachtOpScheduler() const
    {
        QElapsedTimer sinds;
        sinds.start();
        for (;;) {
            QProcess lpstat;
            QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
            omgeving.insert("LC_ALL", "C");
            lpstat.setProcessEnvironment(omgeving);
            lpstat.start("lpstat", {"-r"});
            if (lpstat.waitForFinished(30000) && lpstat.readAllStandardOutput().trimmed() == "scheduler is running")
                return true;
            if (sinds.elapsed() > Geduld()) return false;
            QThread::msleep(100);
        }
    }

    // How long a command may keep failing before the server counts as
    // broken: long, as a hang guard, and longer on a busy machine
    // (TARVO4_TIME_SCALE, a whole number, as the other tests' limits).
    static qint64 Geduld()
    {
        const char* schaal = std::getenv("TARVO4_TIME_SCALE");
        return 60000LL * std::max(1, schaal ? std::atoi(schaal) : 1);
    }

    QString Socket() const { return map_.path() + "/cups.sock"; }

    static void Schrijf(const QString& pad, const QString& tekst)
    {
        QFile bestand(pad);
        if (bestand.open(QIODevice::WriteOnly | QIODevice::Truncate)) bestand.write(tekst.toUtf8());
    }

    static bool Run(const QString& programma, const QStringList& argumenten)
    {
        QProcess proces;
        proces.start(programma, argumenten);
        return proces.waitForFinished(30000) && proces.exitStatus() == QProcess::NormalExit && proces.exitCode() == 0;
    }

    QTemporaryDir map_;
    pid_t pid_ = -1;
    std::string why_;
};

}  // namespace testing_support
