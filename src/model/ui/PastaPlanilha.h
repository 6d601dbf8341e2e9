#pragma once
// TfrmPastaPlanilha: the spreadsheet of a folder (kinds "C", "E" and "N") as the user sees and
// edits it on the main window's spreadsheet page.
//
// One frame serves every folder: definePasta binds it to the folder selected in the tree and
// mostra() lays the grid out from the folder. The folder keeps everything that must outlive
// the selection (values, names column, notices, the last search); the frame only mirrors it.
//
// Layout: a title strip (search button, full-screen button, bold title, "Exibir nomes das
// contas"), the grid `Planilha`, and below a splitter the selected row's code and name
// (`panNomItem`) over its help text (`memAviso`).
//
// Editing: a text committed to a cell (typed, pasted, cut or deleted) is written into the
// folder and runs its edit procedure; the cells the procedure changed (the parents' totals,
// the accumulators, a blocked cell's old text) are read back at once, and pastaAlterada is
// emitted. Blocked cells and the rows of parents and accumulators take no input.
//
// The frame draws only from what it copied when it laid the grid out, and watches the
// folder's tree: when the folder leaves the tree the frame lets go of it and hides.
//
// Keys: typing edits, Enter moves down, Ctrl+F opens the search; a double click on the grid
// (or the full-screen button) shows the frame full-screen, and Esc or another double click
// brings it back.

#include "controls/ZoomPlanilha.h"
#include "model/LineFigs.h"
#include "model/Pasta.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class QVBoxLayout;

namespace tavro {

class DiarioCelulas;

class TArvore;
class TVariantGrid;
struct EstiloCelula;
struct EventoArvore;

inline const QString DicaProcuraConta = QStringLiteral("Localizar conta - CTRL + F");
inline const QString DicaMaximizar = QStringLiteral("Maximizar planilha");
inline const QString DicaRestaurar = QStringLiteral("Restaurar planilha");
inline const QString DicaGradeMaximizar =
    QStringLiteral("Dê um duplo clique aqui para maximizar a planilha");
inline const QString DicaGradeVoltar =
    QStringLiteral("Clique em OK ou dê um duplo clique aqui para voltar");
inline const QString TextoExibirNomes = QStringLiteral("Exibir nomes das contas");

// Widths of the laid-out grid.
inline constexpr int LarguraMinimaCodigo = 60;
inline constexpr int LarguraNomes = 300;

class TfrmPastaPlanilha : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPastaPlanilha(QWidget* parent = nullptr);
    TfrmPastaPlanilha(TPasta& pasta, QWidget* parent);
    ~TfrmPastaPlanilha() override;

    // Binds the frame to a folder (null lets go); the frame stays hidden until mostra().
    void definePasta(TPasta* pasta);
    TPasta* pasta() const { return pasta_; }

    // The folder was selected: loads it when needed, lays the grid out, puts the cursor on the
    // first item row, shows the folder's name as title, becomes visible when the folder has
    // at least one row and one column, then shows the folder's own notice.
    void mostra();
    // Hides the frame (leaving full screen first).
    void esconde();

    // Adds or removes the names column of the bound folder, the cursor staying on its column.
    void defineMostraNomes(bool mostra);
    // The menu's "Coluna de descrição das contas": this folder first (and on screen), then
    // every other folder of kind "E" of the tree, with the busy cursor.
    void defineMostraNomesEmTodas(TArvore& arvore, bool mostra);
    // Reads every value back from the folder, after something other than this frame wrote
    // into it (file read, import, debug fill or clear).
    void atualizaValores();

    // Full screen on or off.
    void AlternaTelaCheia();
    bool telaCheia() const { return zoom_ != nullptr; }
    // Opens "Procurar conta" with the folder's last mode and text, then searches.
    void ProcuraConta();
    // What OK in the search dialog does: remembers mode and text in the folder and moves the
    // cursor to the next matching row (wrapping around), or says that none exists. Returns
    // whether a row was found.
    bool procura(int modo, const QString& texto);
    // Gives the grid the focus (a double click in the tree on a folder without children).
    void focaPlanilha();

    // The parts, for the window and for tests.
    TVariantGrid* planilha() const { return planilha_; }
    QLabel* titulo() const { return lblTitulo_; }
    QLabel* panNomItem() const { return panNomItem_; }
    QPlainTextEdit* memAviso() const { return memAviso_; }
    QCheckBox* exibeNomes() const { return chkNomes_; }
    QToolButton* botaoProcura() const { return btnProcura_; }
    QToolButton* botaoTelaCheia() const { return btnTelaCheia_; }
    TfrmZoomPlanilha* janelaTelaCheia() const { return zoom_; }

Q_SIGNALS:
    // After every edit of a cell: the declaration has changed.
    void pastaAlterada(TPasta* pasta);
    // The grid (or its cell editor) gained or lost the keyboard focus; while it has it, the
    // window's own keys should leave Enter and the arrows to the grid.
    void focoPlanilha(bool temFoco);

private:
    enum TipoLinha : char { Cabecalho, Folha, Pai, Acumulador };

    void montaInterface();
    void montaGrade();
    void calculaLarguras();
    void atualizaNomeItem(int linha);
    void celulaEditada(int col, int row);
    void clique(int col, int row);
    void restauraTelaCheia();
    void soltaPasta();
    void eventoArvore(const EventoArvore& evento);
    void paraDeObservar();
    void estilo(EstiloCelula& e) const;
    void desenho(QPainter& painter, const QRect& rect, const EstiloCelula& e) const;
    bool inibida(int col, int row) const;

    TPasta* pasta_ = nullptr;
    // The journal a block paste keeps open until its last cell; null outside a paste.
    DiarioCelulas* colagem_ = nullptr;
    quint64 idPasta_ = 0;
    TArvore* arvore_ = nullptr;
    int observador_ = 0;

    QVBoxLayout* layout_ = nullptr;
    QWidget* conteudo_ = nullptr;
    QToolButton* btnProcura_ = nullptr;
    QToolButton* btnTelaCheia_ = nullptr;
    QLabel* lblTitulo_ = nullptr;
    QCheckBox* chkNomes_ = nullptr;
    QSplitter* divisor_ = nullptr;
    TVariantGrid* planilha_ = nullptr;
    QLabel* panNomItem_ = nullptr;
    QPlainTextEdit* memAviso_ = nullptr;
    QPointer<TfrmZoomPlanilha> zoom_;
    bool focoDentro_ = false;

    // What the grid was laid out from, so drawing never reads the folder.
    bool nomes_ = false;
    int fixas_ = 1;
    std::vector<TipoLinha> tipos_;
    std::vector<TLineFigs> figuras_;
    std::vector<QString> textosCodigo_;  // what the code cell shows after its figures
    QSet<quint64> inibidas_;             // grid cells, (col << 32) | row
};

}  // namespace tavro
