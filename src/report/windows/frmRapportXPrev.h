#pragma once
// The preview window: an ended report document on the print surface's
// preview, paged and scrolled with the keyboard. Esc and the close box only
// hide it, which ends its modal showing; the report run then lets it go.

#include <QDialog>
#include <QString>

namespace printer {
class PreviewView;
class PrintDocument;
}

class frmRapportXPrev : public QDialog {
public:
    explicit frmRapportXPrev(QWidget* owner = nullptr);
    ~frmRapportXPrev() override;

    // The document shown from the page; borrowed for the window's showing.
    void ToonDocument(const printer::PrintDocument& document, int pagina);

    printer::PreviewView& VSPrint() const { return *vsPrint_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    printer::PreviewView* vsPrint_;
};
