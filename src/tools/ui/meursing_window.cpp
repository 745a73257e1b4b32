/*
 * The Meursing window: input boxes in whole/decimal pairs, followed by read-only result boxes,
 * each a MeursingBox known by its index. Every text change runs boxChanged, which regroups the
 * weight, moves on once a box is full, and reruns the step that box feeds. Composition boxes find
 * the code, the code box fills T1 and T2, weight and T boxes give the euros, and rate and euro
 * boxes give the lira. Each step writes a result box whose own textChanged runs the next step, so
 * one keystroke flows from code to lira. An event filter sends every box's keys through handleKey.
 */
#include "tools/ui/meursing_window.h"

#include "core/failure_place.h"
#include "core/paths.h"
#include "tools/calculator.h"
#include "widgets/flat_button.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QValidator>

namespace velora {

namespace {

// Characters each input box takes (the weight's whole part counts its digits only).
// The rate takes three whole digits: a euro is worth tens of lira.
constexpr std::array<int, Meursing::kInputs> kLengths = {2, 2, 2, 2, 2, 2, 2, 2, 7, 2, 3, 4};
// Box 8 is the weight's whole part and box 10 the rate's; every box after each holds its decimals.
constexpr int kWeightBox = 8;
constexpr int kRateBox = 10;
const QColor kResultColour(0xC0, 0xC0, 0xC0);

int digitCount(const QString& text) {
    // Counts every character Qt treats as a digit; the weight text also carries separators.
    int n = 0;
    for (QChar c : text)
        if (c.isDigit())
            ++n;
    return n;
}

bool isWholeBox(int index) {
    // Whole parts are the even indices from 0 to 10; the odd ones hold decimals.
    return index % 2 == 0 && index <= kRateBox;
}

QLabel* label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    return l;
}

// What an input box holds, whichever way the text comes in (typed, pasted with the keys or the
// context menu, dropped): at most its number of digits 0-9, and in the weight box the group
// separators it is shown with. Anything else is refused whole, so a paste never brings in a sign,
// a letter or a separator, and never loses digits without a sound.
class DigitsValidator : public QValidator {
public:
    DigitsValidator(int digits, QString allowed, QObject* parent)
        : QValidator(parent), m_digits(digits), m_allowed(std::move(allowed)) {}
    // Example: a weight box of 7 digits with "." allowed takes "1.234.567" but refuses "12345678"
    // or "-5" whole. A refused edit fires inputRejected, which beeps.
    State validate(QString& input, int&) const override {
        int digits = 0;
        for (QChar c : std::as_const(input)) {
            if (c >= u'0' && c <= u'9')
                ++digits;
            else if (!m_allowed.contains(c))
                return Invalid;
        }
        // Empty text has zero digits and is Acceptable, so a box can always be cleared.
        return digits <= m_digits ? Acceptable : Invalid;
    }

private:
    int m_digits;
    QString m_allowed;
};

} // namespace

// ===================================================================== MeursingBox

MeursingBox::MeursingBox(int index, QWidget* parent) : QLineEdit(parent), m_index(index) {
    setObjectName(QStringLiteral("Giris(%1)").arg(index));
    // Input boxes are white and editable; result boxes are grey and read-only.
    if (index < Meursing::kInputs) {
        paintBase(Qt::white);
    } else {
        setReadOnly(true);
        paintBase(kResultColour);
    }
}

QColor MeursingBox::focusColour() {
    return QColor(0xFF, 0xC0, 0x80);
}

void MeursingBox::paintBase(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

void MeursingBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Selecting all on focus lets a typed value replace the old one.
    selectAll();
    if (m_index < Meursing::kInputs)
        paintBase(focusColour());
}

void MeursingBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (m_index < Meursing::kInputs)
        paintBase(Qt::white);
}

// ===================================================================== Meursing

Meursing::Meursing(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context) {
    setWindowTitle(QStringLiteral("Meursing Tablosu"));
    setAttribute(Qt::WA_QuitOnClose, false);

    for (int i = 0; i < kBoxes; ++i) {
        auto* b = new MeursingBox(i, this);
        m_boxes[static_cast<size_t>(i)] = b;
        if (i < kInputs) {
            // The validator is parented to its box, which deletes it. Only the weight box also
            // takes the locale's group separator, since it shows grouped digits.
            b->setValidator(new DigitsValidator(kLengths[static_cast<size_t>(i)],
                                                i == kWeightBox ? QLocale().groupSeparator() : QString(), b));
            connect(b, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
            // Whole parts are right-aligned toward the separator label and decimals left-aligned,
            // so a pair reads as one number.
            b->setAlignment(i % 2 == 0 ? Qt::AlignRight : Qt::AlignLeft);
        } else {
            b->setAlignment(Qt::AlignRight);
        }
        b->installEventFilter(this);
        // The captured index picks the step boxChanged runs for this box.
        connect(b, &QLineEdit::textChanged, this, [this, i] { boxChanged(i); });
    }

    auto* heading = label(QStringLiteral("Bileşim Tablosuna Göre (Meursing Tablo) Kod Numarası ve Tarım "
                                         "Payının Tespiti"),
                          this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto* inputs = new QGridLayout;
    inputs->addWidget(label(QStringLiteral("Veri Başlığı"), this), 0, 0);
    inputs->addWidget(label(QStringLiteral("% Ağırlık olarak"), this), 0, 1, 1, 3);
    struct Row {
        QString caption;
        QString name; // for screen readers
        QString separator;
    };
    // Row r labels boxes 2r and 2r+1. The separator column is a plain label: a point for the rate,
    // a comma elsewhere.
    const std::array<Row, 6> rows = {{
        {QStringLiteral("Süt Yağı "), QStringLiteral("Süt Yağı"), QStringLiteral(",")},
        {QStringLiteral("Süt Proteini"), QStringLiteral("Süt Proteini"), QStringLiteral(",")},
        {QStringLiteral("Nisaşta/Glikoz"), QStringLiteral("Nisaşta/Glikoz"), QStringLiteral(",")},
        {QStringLiteral("Sakkaroz/İnvert\nŞeker/İzoglikoz"),
         QStringLiteral("Sakkaroz/İnvert Şeker/İzoglikoz"), QStringLiteral(",")},
        {QStringLiteral("Tahakakkuka\nKonu Kilogram"), QStringLiteral("Tahakakkuka Konu Kilogram"),
         QStringLiteral(",")},
        {QStringLiteral("Euro Kur Değeri "), QStringLiteral("Euro Kur Değeri"), QStringLiteral(".")},
    }};
    for (int r = 0; r < 6; ++r) {
        const Row& row = rows[static_cast<size_t>(r)];
        QLabel* caption = label(row.caption, this);
        caption->setBuddy(box(2 * r));
        inputs->addWidget(caption, r + 1, 0);
        inputs->addWidget(box(2 * r), r + 1, 1);
        inputs->addWidget(label(row.separator, this), r + 1, 2);
        inputs->addWidget(box(2 * r + 1), r + 1, 3);
        box(2 * r)->setAccessibleName(row.name + QStringLiteral(" (tam kısmı)"));
        box(2 * r + 1)->setAccessibleName(row.name + QStringLiteral(" (ondalık kısmı)"));
        const QFontMetrics metrics(box(2 * r)->font());
        // Whole boxes are three 9s wide; the weight row (r = 4) is ten wide, to hold seven digits
        // plus separators.
        box(2 * r)->setFixedWidth(metrics.horizontalAdvance(QString(r == 4 ? 10 : 3, u'9')) + 16);
        box(2 * r + 1)->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("9999")) + 16);
    }

    auto* results = new QGridLayout;
    auto* codeLabel = label(QStringLiteral("Tespit Edilen KOD Numarası"), this);
    codeLabel->setBuddy(box(12));
    box(12)->setAccessibleName(codeLabel->text());
    results->addWidget(codeLabel, 0, 0);
    results->addWidget(box(12), 0, 1);
    results->addWidget(label(QStringLiteral("T.K.F. (EUR)"), this), 1, 2);
    results->addWidget(label(QStringLiteral("T.K.F. (TL)"), this), 1, 3);
    for (int t = 0; t < 2; ++t) {
        const QString which = t == 0 ? QStringLiteral("(T1)") : QStringLiteral("(T2)");
        auto* share = label(QStringLiteral("Tarım Payı ") + which + QStringLiteral(" (Eur/100 Kg.)"), this);
        share->setBuddy(box(13 + t));
        results->addWidget(share, 2 + t, 0);
        results->addWidget(box(13 + t), 2 + t, 1);
        results->addWidget(box(15 + t), 2 + t, 2);
        results->addWidget(box(17 + t), 2 + t, 3);
        box(13 + t)->setAccessibleName(QStringLiteral("Tarım Payı ") + which +
                                       QStringLiteral(" (Eur/100 Kg.)"));
        box(15 + t)->setAccessibleName(QStringLiteral("T.K.F. (EUR) ") + which);
        box(17 + t)->setAccessibleName(QStringLiteral("T.K.F. (TL) ") + which);
    }
    // Why no code is shown (contents over 100 %, no row or column of the table for them).
    m_problem = label(QString(), this);
    m_problem->setObjectName(QStringLiteral("KodUyarisi"));
    m_problem->setAccessibleName(QStringLiteral("Kod uyarısı"));
    m_problem->setWordWrap(true);
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setStyleSheet(QStringLiteral("color: #C00000"));
    // Three lines of height and a fixed width keep the fixed-size window from changing size as
    // messages come and go.
    m_problem->setMinimumHeight(m_problem->fontMetrics().lineSpacing() * 3);
    m_problem->setFixedWidth(m_problem->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    m_problem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    results->addWidget(m_problem, 4, 0, 1, 4);

    m_calculator = new FlatButton(QStringLiteral("Hesap Makinesi"), this);
    m_calculator->setObjectName(QStringLiteral("XPButton2"));
    m_calculator->setAccessibleName(m_calculator->text());
    m_close = new FlatButton(QStringLiteral("Kapat"), this);
    m_close->setObjectName(QStringLiteral("XPButton1"));
    m_close->setAccessibleName(m_close->text());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_calculator);
    buttons->addWidget(m_close);

    auto* body = new QHBoxLayout;
    body->addLayout(inputs);
    body->addSpacing(24);
    body->addLayout(results);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // The window's size follows its layout, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order follows the box indices and then goes to the two buttons.
    QWidget* previous = box(0);
    for (int i = 1; i < kBoxes; ++i) {
        setTabOrder(previous, box(i));
        previous = box(i);
    }
    setTabOrder(previous, m_calculator);
    setTabOrder(m_calculator, m_close);

    connect(m_calculator, &QAbstractButton::clicked, this, &Meursing::startCalculator);
    connect(m_close, &QAbstractButton::clicked, this, &QWidget::close);

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    loadTable();
    box(0)->setFocus();
}

void Meursing::loadTable() {
    Result<MeursingTable> loaded = loadMeursingTable(resolvePath(m_context.dataRoot, kMeursingFile));
    // The rows read before any failure are kept and used for searching.
    m_table = std::move(loaded.value);
    if (!loaded.ok() && m_context.dialogs) {
        // The table by its name, the line and what is wrong, so the file can be mended.
        Failure place = *loaded.failure;
        place.file = kMeursingFile;
        m_context.dialogs->message(QStringLiteral("Dosya Okunurken Hata Oluştu\r\n") + failurePlace(place),
                                   MessageIcon::Error, QStringLiteral("Hata"));
    }
}

void Meursing::startCalculator() {
    const QString program = findCalculator(m_calculatorFolders);
    // When no calculator is found or there is no desktop service, the click does nothing.
    if (!program.isEmpty() && m_context.desktop)
        m_context.desktop->startProgram(program); // a failure to start it is ignored
}

bool Meursing::isFull(int index) const {
    const QString text = box(index)->text();
    if (index == kWeightBox)
        return digitCount(text) >= kLengths[kWeightBox];
    return text.size() >= kLengths[static_cast<size_t>(index)];
}

bool Meursing::inputEnabled(int index) const {
    return index >= 0 && index < kInputs && box(index)->isEnabled();
}

int Meursing::neighbour(int index, int step) const {
    // Walks in the step's direction, skipping disabled boxes. Example: from box 1 with the protein
    // boxes disabled, a step of 1 gives 4. Off either end it gives -1.
    for (int i = index + step; i >= 0 && i < kInputs; i += step)
        if (inputEnabled(i))
            return i;
    return -1;
}

void Meursing::focusBox(int index, bool caretAtTwo) {
    if (index < 0)
        return;
    QLineEdit* b = box(index);
    b->setFocus(Qt::OtherFocusReason);
    if (!b->hasFocus()) // an inactive window: the box gets what the focus event would give it
        b->selectAll();
    if (caretAtTwo)
        b->setCursorPosition(std::min<int>(2, static_cast<int>(b->text().size())));
}

void Meursing::boxChanged(int index) {
    if (index == kWeightBox) {
        QString text = box(index)->text();
        if (digitCount(text) > kLengths[kWeightBox]) { // pasted: keep the digits the box holds
            QString digits;
            for (QChar c : text)
                if (c.isDigit() && digits.size() < kLengths[kWeightBox])
                    digits += c;
            text = digits;
        }
        // Example: "1234567" becomes "1.234.567" in a Turkish locale. setText fires textChanged,
        // so this call returns and lets the nested call run the rest once.
        const QString formatted = formattedWeight(text, QLocale());
        if (formatted != box(index)->text()) {
            box(index)->setText(formatted); // runs this step again
            box(index)->setCursorPosition(static_cast<int>(formatted.size()));
            return;
        }
    }
    // Only a focused input box up to index 10 moves focus on, so text set by code never moves the
    // focus.
    if (index < kRateBox + 1 && isFull(index) && box(index)->hasFocus())
        focusBox(neighbour(index, 1), false);
    // Dispatch by index: findCode writes box 12, whose change fills 13 and 14, whose changes give
    // 15 and 16, whose changes give 17 and 18.
    if (index <= 7)
        findCode();
    else if (index == 12)
        takeAmounts();
    else if (index == 8 || index == 9 || index == 13 || index == 14)
        euroAmounts();
    else if (index == 10 || index == 11 || index == 15 || index == 16)
        liraAmounts();
}

void Meursing::findCode() {
    MeursingInput in;
    in.fat = box(0)->text();
    in.fatDecimals = box(1)->text();
    in.protein = box(2)->text();
    in.proteinDecimals = box(3)->text();
    in.starch = box(4)->text();
    in.starchDecimals = box(5)->text();
    in.sugar = box(6)->text();
    in.sugarDecimals = box(7)->text();
    const MeursingComposition composition = meursingComposition(in);
    // From 40 % fat on, the protein boxes are disabled. Their text stays, but findMeursingCode
    // does not look at it.
    const bool protein = milkProteinApplies(composition.milkFat);
    box(2)->setEnabled(protein);
    box(3)->setEnabled(protein);
    // No matching row or column empties the code, so no stale code and amounts stay on screen;
    // the label beside it says why.
    const MeursingMatch match = findMeursingCode(m_table, composition);
    m_problem->setText(meursingProblemText(match, composition, QLocale()));
    box(12)->setText(match.code);
}

void Meursing::takeAmounts() {
    const QString code = box(12)->text();
    // An empty code skips the lookup and empties both amount boxes.
    const MeursingAmounts* amounts = code.isEmpty() ? nullptr : findMeursingAmounts(m_table, code);
    box(13)->setText(amounts ? amounts->t1 : QString());
    box(14)->setText(amounts ? amounts->t2 : QString());
}

void Meursing::euroAmounts() {
    const QLocale locale;
    // Box 8 holds its grouped, shown form; weightKg reads it through the locale.
    const ExactAmount weight = weightKg(box(8)->text(), box(9)->text(), locale);
    box(15)->setText(euroAmount(box(13)->text(), weight, locale));
    box(16)->setText(euroAmount(box(14)->text(), weight, locale));
}

void Meursing::liraAmounts() {
    const QLocale locale;
    // The rate boxes hold digits only, so they are joined with a point and read without the
    // locale.
    const ExactAmount rate = boxPairAmount(box(10)->text(), box(11)->text());
    box(17)->setText(liraAmount(box(15)->text(), rate, locale));
    box(18)->setText(liraAmount(box(16)->text(), rate, locale));
}

bool Meursing::handleKey(MeursingBox* b, QKeyEvent* key) {
    const int i = b->index();
    switch (key->key()) {
    // Escape closes the window from any box, and Return or Enter moves on like Tab.
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return true;
    default:
        break;
    }
    // Result boxes keep their normal keys apart from Escape and Return.
    if (i >= kInputs)
        return false; // result boxes: read-only, the usual keys
    switch (key->key()) {
    // Left and Right jump to the nearest enabled box instead of moving the caret within a box.
    case Qt::Key_Left:
        focusBox(neighbour(i, -1), true);
        return true;
    case Qt::Key_Right:
        focusBox(neighbour(i, 1), true);
        return true;
    case Qt::Key_Backspace:
        // Backspace in an empty box goes to the box before it; otherwise it deletes as usual.
        if (b->text().isEmpty() && i > 0) {
            focusBox(neighbour(i, -1), true);
            return true;
        }
        return false;
    default:
        break;
    }
    const QString text = key->text();
    // Shortcuts (paste among them) reach the box: its validator decides what may come in.
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = text.at(0);
    if (c >= u'0' && c <= u'9') {
        // A full weight box refuses another digit with a beep, unless selected text would be
        // replaced.
        if (i == kWeightBox && isFull(i) && !b->hasSelectedText()) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    // Any other printable character beeps and is swallowed. A comma or point in a whole box jumps
    // to its decimals box, so typing "12,5" ends as 12 and 5.
    QApplication::beep();
    if ((c == u',' || c == u'.') && isWholeBox(i))
        focusBox(i + 1, false);
    return true;
}

void Meursing::keyPressEvent(QKeyEvent* event) {
    // Catches Escape when the focus is on a button rather than a box.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Meursing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        if (auto* b = qobject_cast<MeursingBox*>(watched))
            return handleKey(b, static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

} // namespace velora
