#pragma once

#include "btb/btb_records.h"
#include "btb/page/btb_page.h"
#include "platform/app_context.h"
#include "shell/shell_hooks.h"
#include "shell/ui/tool_windows.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTreeView;

namespace velora {

class GtipBoxes;
class ToolWindowRegistry;

namespace btb {
struct ShownRecord;
}

// The rows of `Liste`: reference number, GTİP and the start of the goods description of each
// record of a listing, in list order; repealed rows grey. A header click sorts by that column as
// text ignoring case, and a sorted list stays sorted through new listings and the repealed toggle.
class BtbListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    enum Role { RepealedRole = Qt::UserRole + 1, EntryRole };
    enum Column { ReferenceColumn = 0, GtipColumn, DescriptionColumn, ColumnCount };
    void reset(std::shared_ptr<const btb::Listing> listing, const btb::ListOrder& order);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;
    const btb::Listing* listing() const { return m_listing.get(); }
    const btb::ListOrder& order() const { return m_order; }
    btb::ListOrder& order() { return m_order; }
    void orderChanged(); // after the order was changed in place

private:
    void applySort();
    std::shared_ptr<const btb::Listing> m_listing;
    btb::ListOrder m_order;
    int m_sortColumn = -1;
    bool m_ascending = true;
};

// The picture area `Image4`: the picture at its natural size, shrunk to fit and centred.
class PictureArea : public QWidget {
    Q_OBJECT
public:
    explicit PictureArea(QWidget* parent = nullptr);
    // `natural` is the size of the picture in its file (a large photo is decoded smaller).
    void setPicture(const QImage& picture, QSize natural = {});
    const QImage& picture() const { return m_picture; }
    // Where the picture is drawn now (empty when none).
    QRect pictureRect() const;

signals:
    void contextMenuAt(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QImage m_picture;
    QSize m_natural;
};

// Btbler: binding tariff information search.
class Btbler : public QWidget, public BtbTool {
    Q_OBJECT
public:
    Btbler(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr);
    ~Btbler() override;

    // BtbTool
    void setCodeBox(int index, const QString& text) override;
    void runCodeSearch() override; // Command1
    void runSearch() override;     // Command6 → XPButton1
    void setWord(const QString& word) override;
    void runWordSearch() override; // Command2
    void focusWord() override;
    void focusFirstCodeBox() override;
    QPixmap picture() const override;

    // The printer of "BTB'yi Yazdır": the default printer, or nullptr when none is configured.
    // Tests give a PDF printer.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    void setPrinterFactory(PrinterFactory factory) { m_printerFactory = std::move(factory); }
    // The file of "PDF olarak kaydet": asked with a save dialog (suggested path given), "" when the
    // user cancels. Tests give a fixed path.
    using PdfPathChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    void setPdfPathChooser(PdfPathChooser chooser) { m_pdfPathChooser = std::move(chooser); }

    // The chosen record as shown (for the outputs); nullopt when none is shown.
    std::optional<btb::ShownRecord> shownRecord() const;
    // The cut-off date in use (from the data date).
    QDate cutoff() const { return m_cutoff; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void periodListing(); // Combo1
    void searchButton();  // XPButton1
    btb::Filters filters() const;
    int chosenYear() const; // 0 for "Tümü"
    void fill(btb::Listing listing);
    void showRow(int row); // Showing a record
    void clearShown();
    void showCount();
    void selectFirstRow();
    int chosenEntry() const;    // listing index of the selected row, -1 when none
    void toggleRepealed();      // Command4
    void openTariff();          // XPButton2
    void openNotes(bool eu);    // XPButton3 / XPButton6
    void openRisk(bool import); // Command5 / XPButton8
    void printRecord();         // XPButton4
    void previewRecord();       // BaskiOnizleme
    void saveRecordPdf();       // PdfKaydet
    std::optional<btb::PrintPage> printPage() const;
    void recordToSpreadsheet(); // XPButton5
    void listToSpreadsheet();   // Command3
    void setButtons(std::initializer_list<QPushButton*> buttons, bool enabled);
    bool refNoIsValid();

    AppContext& m_context;
    ShellHooks& m_shell;
    QDate m_cutoff;
    PrinterFactory m_printerFactory;
    PdfPathChooser m_pdfPathChooser;

    GtipBoxes* m_boxes = nullptr;
    QComboBox* m_period = nullptr; // Combo1
    QLineEdit* m_refNo = nullptr;  // RefNo
    QComboBox* m_word = nullptr;   // Kelime
    QPushButton* m_find = nullptr; // XPButton1
    QCheckBox* m_loose = nullptr;  // TurkceYokSay: loose word matching, off at every start
    QComboBox* m_office = nullptr; // Combo2
    QTreeView* m_list = nullptr;   // Liste
    BtbListModel* m_model = nullptr;
    QLabel* m_count = nullptr;               // Label2
    QPlainTextEdit* m_description = nullptr; // Text1
    QLineEdit* m_gtip = nullptr;             // Text3
    QLabel* m_validity = nullptr;            // Label7
    QLabel* m_issued = nullptr;              // Label9
    PictureArea* m_picture = nullptr;        // Image4
    QLabel* m_pictureNote = nullptr;         // ResimNotu: why a picture cannot be shown
    QPlainTextEdit* m_legalBasis = nullptr;  // Text2
    QPushButton* m_toggle = nullptr;         // Command4
    QPushButton* m_listExcel = nullptr;      // Command3
    QPushButton* m_recordExcel = nullptr;    // XPButton5
    QPushButton* m_print = nullptr;          // XPButton4
    QPushButton* m_preview = nullptr;        // BaskiOnizleme
    QPushButton* m_savePdf = nullptr;        // PdfKaydet
    QPushButton* m_importRisk = nullptr;     // Command5
    QPushButton* m_exportRisk = nullptr;     // XPButton8
    QPushButton* m_tariff = nullptr;         // XPButton2
    QPushButton* m_trNotes = nullptr;        // XPButton3
    QPushButton* m_euNotes = nullptr;        // XPButton6
    QPushButton* m_euSite = nullptr;         // XPButton7
    QPushButton* m_hiddenSearch = nullptr;   // Command6
    QString m_picturePath; // file-system path of the shown picture ("" when none could be shown)
    btb::LoadedPicture m_shownPicture;
    bool m_wordListing = false; // the list shows a word search (what the loose box re-runs)
    int m_shownEntry = -1;
    const btb::Listing* m_shownListing = nullptr; // the listing m_shownEntry belongs to
};

// Registers "Btbler" with the tool windows.
void registerBtbTools(ToolWindowRegistry& tools);

} // namespace velora
