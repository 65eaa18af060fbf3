#pragma once

#include <QAbstractItemView>
#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

namespace Documents {

class DocumentController;
class DocumentRepository;
struct ModeInfo;

// The line-entry panel: product look-up by code or name, the free-text line,
// quantity, price and discount. It shows the controller's line entry and hands
// the typed boxes back to it.
class LinePanel : public QFrame
{
    Q_OBJECT
public:
    LinePanel(const ModeInfo &mode, QWidget *parent = nullptr);

    void bind(DocumentController *controller, DocumentRepository *repository);
    void refresh();
    // Called after the controller opened the panel for a new or a saved line.
    void openedForNewLine();
    void openedForEditLine();
    // The product register changed: read the list again, on the same product.
    void reloadProducts();
    void setProductsByName(bool byName);
    // The line as typed: accepted, or refused with the focus on the box at
    // fault and the panel left open.
    void accept();
    void cancel();

Q_SIGNALS:
    // The line was accepted or cancelled; the grid takes the focus.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void gather();
    void codeEntered();
    void productPicked();
    void showProductInList();
    void moveProductList(bool byName, const QString &text, QAbstractItemView::ScrollHint hint);
    void searchOrderChanged();
    void loadProductList();
    void productTyped(const QString &text);
    void freeNameEntered();
    void quantityEntered();

    const ModeInfo &m_mode;
    DocumentController *m_controller = nullptr;
    DocumentRepository *m_repo = nullptr;
    bool m_refreshing = false;

    QRadioButton *m_byCode = nullptr, *m_byName = nullptr;
    QLabel *m_codeBoxLabel = nullptr, *m_indicator = nullptr, *m_unitLabel = nullptr;
    QLabel *m_qtyLabel = nullptr, *m_priceLabel = nullptr, *m_attribLabel = nullptr, *m_attrib2Label = nullptr;
    QLabel *m_onHandLabel = nullptr, *m_warrantyLabel = nullptr;
    QLineEdit *m_lineCode = nullptr, *m_attrib = nullptr, *m_attrib2 = nullptr, *m_freeName = nullptr;
    QLineEdit *m_onHand = nullptr, *m_quantity = nullptr, *m_price = nullptr, *m_discount = nullptr;
    QComboBox *m_warranty = nullptr;
    QTableView *m_productList = nullptr;
    QSqlQueryModel *m_productModel = nullptr;
    QPushButton *m_accept = nullptr, *m_cancel = nullptr;
};

} // namespace Documents
