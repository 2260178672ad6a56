#pragma once
// Sees the keys pressed anywhere inside a control before the child that has
// the focus does, children made later (a grid's cell editor) included, as
// controls that preview their keys have always done. The handler answers
// true for a key it has dealt with; the child then never sees it.

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

class KeyPreview : public QObject {
public:
    KeyPreview(QWidget& control, std::function<bool(QKeyEvent&)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QObject& object);

    std::function<bool(QKeyEvent&)> handler_;
};
