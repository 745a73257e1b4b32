#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QPlainTextEdit;
class QVBoxLayout;

namespace velora {

// The help window: a read-only text with a vertical scroll bar and "Tamam". Windows that use it
// fill its text, or hide the text and show paragraphs of their own, and show it.
class Yardim : public QWidget {
    Q_OBJECT
public:
    struct Paragraph {
        QString text;
        QColor colour = Qt::black;
        bool bold = false;
    };

    explicit Yardim(QWidget* parent = nullptr);
    void setText(const QString& text); // Text1
    QString text() const;
    // Hides the text box and shows these paragraphs in its place.
    void showParagraphs(const std::vector<Paragraph>& paragraphs);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* m_text;
    QWidget* m_paragraphs;
    QVBoxLayout* m_paragraphLayout;
    QPushButton* m_ok;
};

} // namespace velora
