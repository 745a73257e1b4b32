#pragma once

#include <QWidget>

class QAbstractButton;
class QPlainTextEdit;

namespace velora {

// The text window of the tariff tools: a position's wording or a chapter's notes, with "Tamam".
// It does not block the lookup window; showing it again replaces its caption and text.
class TarifeDesc : public QWidget {
    Q_OBJECT
public:
    explicit TarifeDesc(QWidget* parent = nullptr);
    void showText(const QString& caption, const QString& text, bool readOnly);
    QString text() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* m_text; // Text1
    QAbstractButton* m_ok;  // Command1
};

} // namespace velora
