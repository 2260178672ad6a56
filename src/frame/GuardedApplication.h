#pragma once
// The program's application object. Every event goes through its notify; an
// error that a handler let out (a handler has no guard, or a guard let a
// conversion through) reaches the central error handler here, under the
// receiving window's class and the event, instead of leaving Qt's event
// loop, which would end the program with every unsaved plan lost. "Leave"
// drops the event; "Nogmaals" delivers it again.

#include <QApplication>

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};
