#pragma once
// A label for a path: on one line, and where the path is wider than the
// label, its middle left out ("/home/planner/…/Complex De Vogelwijk"), so
// that its start and its last folders stay readable; the whole path is then
// its tip. Its text stays the whole path.

#include <QLabel>

namespace ui {

class MiddleElidedLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString shownText READ ShownText)

public:
    explicit MiddleElidedLabel(QWidget* parent = nullptr);

    void SetPath(const QString& path);
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateTip();
};

}  // namespace ui
