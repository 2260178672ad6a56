// The tests' throw-away PostgreSQL server (PgCluster) for the shell tests that
// run the built program against it. Started, it prints shell assignments for
// reaching the server and then "ready"; it reads commands from its input:
//   stop    the server stops at once, as a server lost while in use
//   restart the server restarts (its connections dropped), as an
//           administrator's restart; "restarted" once it answers again
// and at the end of its input it stops the server and ends. Where no server
// can be started it prints the reason and ends with 77 (a skipped test).
#include "support/PgCluster.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

using testing_support::PgCluster;

namespace {

// The value in single quotes for a shell.
std::string Quoted(const std::string& value)
{
    std::string quoted = "'";
    for (char c : value) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PgCluster& cluster = PgCluster::Shared();
    if (!cluster.Available()) {
        std::cout << "SKIP: PostgreSQL niet beschikbaar: " << cluster.Why() << std::endl;
        return 77;
    }
    std::cout << "ODBCINI=" << Quoted(cluster.OdbcIni()) << "\n"
              << "PG_DATA_SOURCE=" << PgCluster::kDataSource << "\n"
              << "PG_BIN=" << Quoted(cluster.Binaries()) << "\n"
              << "PGHOST=127.0.0.1\nPGPORT=" << cluster.Port() << "\n"
              << "PGUSER=" << PgCluster::kUser << "\nPGPASSWORD=" << Quoted(PgCluster::kPassword) << "\n"
              << "PGDATABASE=tarvo4\nready" << std::endl;
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "stop") {
            cluster.Stop();
            std::cout << "stopped" << std::endl;
        } else if (command == "restart") {
            std::cout << (cluster.Restart() ? "restarted" : "not restarted") << std::endl;
        }
    }
    return 0;
}
