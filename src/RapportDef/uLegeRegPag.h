#pragma once
// For one level: a number of blank lines or a new page. Value is the number
// of lines, -1 for a new page.

#include <QWidget>

#include <cstdint>

class QLineEdit;
class QRadioButton;

class uLegeRegPag : public QWidget {
public:
    explicit uLegeRegPag(QWidget* parent = nullptr);

    std::int16_t Value() const { return value_; }
    void SetValue(std::int16_t value);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    QLineEdit& Regels() const { return *txtRegels_; }
    QRadioButton& LegeRegels() const { return *optLegeRegels_; }
    QRadioButton& NieuwePagina() const { return *optNieuwePagina_; }

private:
    void ChooseLegeRegels();
    void ChooseNieuwePagina();
    void Typed();

    QLineEdit* txtRegels_;
    QRadioButton* optLegeRegels_;
    QRadioButton* optNieuwePagina_;
    std::int16_t value_ = 0;
};
