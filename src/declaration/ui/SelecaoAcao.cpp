/*
 * Start-up and open dialog that lists a folder's declaration files by municipality and UF. In
 * Abertura mode the user chooses between creating a new file and opening a listed one; in
 * SomenteAbrir the two radio buttons are hidden and only opening is possible. Each header click
 * changes the sort order, writes it back to the ini file, and rebuilds the list while the chosen
 * file stays chosen. Each row stores its index into entradas_, which caminhoDe uses to map the row
 * back to a path. executa() returns the action, and arquivoEscolhido() returns the path.
 */
#include "declaration/ui/SelecaoAcao.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavro {

TfrmSelecaoAcao::TfrmSelecaoAcao(Modo modo, const QString& pasta, const QString& arquivoIni,
                                 QWidget* parent)
    : QDialog(parent), modo_(modo), arquivoIni_(arquivoIni) {
    setWindowTitle(modo == SomenteAbrir ? QStringLiteral("TAVRO - Abrir arquivo")
                                        : QStringLiteral("TAVRO"));
    novo_ = new QRadioButton(QStringLiteral("Criar novo arquivo"), this);
    abrir_ = new QRadioButton(QStringLiteral("Abrir arquivo"), this);
    lista_ = new QTreeWidget(this);
    lista_->setRootIsDecorated(false);
    lista_->setColumnCount(3);
    lista_->setHeaderLabels({QString(), QStringLiteral("Municípios"), QStringLiteral("UF")});
    lista_->setColumnWidth(0, 15);
    lista_->setColumnWidth(1, 300);
    lista_->setColumnWidth(2, 50);
    lista_->header()->setSectionsClickable(true);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* botoes = new QDialogButtonBox(this);
    ok_ = botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancelar =
        botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(novo_);
    layout->addWidget(abrir_);
    layout->addWidget(lista_, 1);
    layout->addWidget(botoes);
    setFixedSize(420, 380);

    // The order comes from the ini file before the first fill. With no files, Novo is forced and
    // opening is disabled; otherwise Abrir starts checked with the first row current.
    entradas_ = ListaArquivosDeclaracao(pasta);
    ordem_ = LeOrdemLista(arquivoIni_);
    preenche();
    if (entradas_.empty()) {
        novo_->setChecked(true);
        abrir_->setEnabled(false);
        lista_->setEnabled(false);
    } else {
        abrir_->setChecked(true);
        lista_->setCurrentItem(lista_->topLevelItem(0));
    }
    // In SomenteAbrir, Abrir is checked even when the list is empty. OK then stays disabled,
    // because atualizaOk requires a current row in that mode.
    if (modo == SomenteAbrir) {
        novo_->hide();
        abrir_->hide();
        abrir_->setChecked(true);
    }

    connect(lista_->header(), &QHeaderView::sectionClicked, this, &TfrmSelecaoAcao::clicaCabecalho);
    // A single click on a row selects Abrir. A double click also accepts, but only when OK is
    // enabled.
    connect(lista_, &QTreeWidget::itemClicked, this, [this] { abrir_->setChecked(true); });
    connect(lista_, &QTreeWidget::itemDoubleClicked, this, [this] {
        abrir_->setChecked(true);
        if (ok_->isEnabled()) {
            accept();
        }
    });
    // The two radio buttons share a parent, so they are mutually exclusive: checking Novo unchecks
    // Abrir, and this handler then re-evaluates OK for that case too.
    connect(abrir_, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado && lista_->currentItem() == nullptr && lista_->topLevelItemCount() > 0) {
            lista_->setCurrentItem(lista_->topLevelItem(0));
        }
        if (marcado) {
            lista_->setFocus();
        }
        atualizaOk();
    });
    connect(lista_, &QTreeWidget::currentItemChanged, this, &TfrmSelecaoAcao::atualizaOk);
    atualizaOk();
    if (entradas_.empty()) {
        (ok_->isEnabled() ? ok_ : cancelar)->setFocus();
    } else {
        lista_->setFocus();
    }
}

// Sorts entradas_ and rebuilds every row. The index stored under UserRole refers to the sorted
// vector, so it is valid only until the next preenche.
void TfrmSelecaoAcao::preenche() {
    OrdenaLista(entradas_, ordem_);
    lista_->clear();
    for (size_t i = 0; i < entradas_.size(); ++i) {
        auto* item =
            new QTreeWidgetItem(lista_, {QString(), entradas_[i].municipio, entradas_[i].uf});
        item->setData(0, Qt::UserRole, static_cast<int>(i));
    }
}

void TfrmSelecaoAcao::atualizaOk() {
    const bool linha = lista_->currentItem() != nullptr;
    // In Abertura, OK needs either Novo checked or a current row; in SomenteAbrir, it needs a row.
    ok_->setEnabled(modo_ == SomenteAbrir ? linha : (novo_->isChecked() || linha));
}

void TfrmSelecaoAcao::clicaCabecalho(int coluna) {
    // Column 1 (Municípios) maps to sort key 0 and column 2 (UF) to key 1.
    if (coluna < 1 || coluna > 2) {
        return;  // the narrow first column does not sort
    }
    ordem_ = OrdemAposClique(ordem_, coluna - 1);
    GravaOrdemLista(arquivoIni_, ordem_);
    // OK must open what the user chose: the chosen file stays chosen in its new row.
    const QString escolhido = arquivoEscolhido();
    preenche();
    for (int i = 0; i < lista_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lista_->topLevelItem(i);
        if (!escolhido.isEmpty() && caminhoDe(item) == escolhido) {
            lista_->setCurrentItem(item);
            lista_->scrollToItem(item);
            return;
        }
    }
    // If no file was chosen, the first row becomes current, but only while Abrir is checked.
    if (abrir_->isChecked() && lista_->topLevelItemCount() > 0) {
        lista_->setCurrentItem(lista_->topLevelItem(0));
    }
}

QString TfrmSelecaoAcao::caminhoDe(const QTreeWidgetItem* item) const {
    return item ? entradas_[static_cast<size_t>(item->data(0, Qt::UserRole).toInt())].caminho
                : QString();
}

TfrmSelecaoAcao::Acao TfrmSelecaoAcao::executa() {
    if (exec() != QDialog::Accepted) {
        return Acao::Cancelada;
    }
    // In SomenteAbrir, any acceptance means Abrir, whatever the hidden radio buttons say.
    return (modo_ == Abertura && novo_->isChecked()) ? Acao::Nova : Acao::Abrir;
}

QString TfrmSelecaoAcao::arquivoEscolhido() const {
    return caminhoDe(lista_->currentItem());
}

int TfrmSelecaoAcao::linhas() const {
    return lista_->topLevelItemCount();
}

QStringList TfrmSelecaoAcao::municipios() const {
    QStringList r;
    for (int i = 0; i < lista_->topLevelItemCount(); ++i) {
        r << lista_->topLevelItem(i)->text(1);
    }
    return r;
}

bool TfrmSelecaoAcao::okHabilitado() const {
    return ok_->isEnabled();
}

}  // namespace tavro
