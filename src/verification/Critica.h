#pragma once
// One finding of one numbered rule (TCritica), what it is about (TDadoRelacionado) and the
// findings of one rule group (TListaCriticas).
//
// Records hold no widgets: the critiques window builds a frame from each record it shows, and
// the main window maps a related-data reference to its tree node, folder cell or control.
//
// Invariants:
// - A critique is shown to the user exactly when its status is stPendente or stAviso; passed
//   and inhibited critiques stay in their list and in the counts.
// - A critique has related data exactly when its reference names a node.
// - A list owns its critiques and keeps them in the order the group's rules ran.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace tavro {

class TNodo;

// 0 while a rule has not decided yet; stPendente blocks the transmission, stAviso needs the
// user's confirmation, stOK passed, stInibida switched off for the municipality.
enum StatusCritica : std::uint8_t {
    stNenhum = 0,
    stPendente = 1,
    stAviso = 2,
    stOK = 3,
    stInibida = 4,
};

// The main-window controls a finding may point at, named as the window names them. The window
// maps each to its widget (and the tab that holds it).
enum class ControleCritica {
    Nenhum,
    // General data: the two responsible persons.
    edtNomRespRece,
    mseFoneRespRece,
    edtEmailRespRece,
    edtNomRespDesp,
    mseFoneRespDesp,
    edtEmailRespDesp,
    // Direct administration.
    edtNomeDire,
    mseCnpjDire,
    mseFoneDire,
    // General data: the municipality's totals and the previous year's receipt number.
    edtRecePrevAtua,
    edtReceReal,
    edtReceOrca,
    edtDespDotaAtua,
    edtDespEmpe,
    edtDespLiqu,
    edtDespPaga,
    edtDespOrca,
    edtNumRecbAnoAnterior,
    // "Editar" of the indirect-administration list page and of the institution page.
    bitEditaIndi1,
    bitEditaIndi2,
    // The constitutional-limits page.
    rdgResponsabilidade,
    memJustificativa,
    edtNomRespJustificativa,
    mseCpfRespJustificativa,
    mseFoneRespJustificativa,
    edtCargoRespJustificativa,
    // The education-function demonstrative grid (for drCelulaGrade).
    ngrDespConsolSubfun,
};

// The control's name ("edtNomRespRece"); "" for Nenhum.
QString NomeControle(ControleCritica controle);

enum TipoDadoRelacionado : std::uint8_t {
    drControle = 0,     // the node, then a control of the main window
    drNodo = 1,         // the node alone
    drCelulaPasta = 2,  // a folder, then the cell of an item and a column class
    drCelulaGrade = 3,  // the node, then a cell of a grid of the main window
};

// What a finding is about. Built with the named constructors below; an empty reference (no
// node) means the critique has no related data. The node belongs to the declaration's tree and
// is valid while the tree is unchanged (the run's results are used before anything can edit it).
struct TDadoRelacionado {
    const TNodo* nodo = nullptr;
    TipoDadoRelacionado tipo = drControle;
    // drControle: the control to focus; drCelulaGrade: the grid.
    ControleCritica controle = ControleCritica::Nenhum;
    // drCelulaPasta: the item's display code (COD_EXIB, up to 12 characters; 11 characters find
    // the first row of that account number) and the column class (IDN_CLAS, e.g. "RR"). Either
    // may be empty; a code the folder does not have leaves the grid's row or column as it was.
    QString codigoItem;
    QString codigoColuna;
    // drCelulaGrade: the cell to make current, counted as the grid counts (fixed rows included).
    int coluna = 0;
    int linha = 0;

    bool existe() const { return nodo != nullptr; }

    static TDadoRelacionado Nodo(const TNodo* nodo);
    static TDadoRelacionado Controle(const TNodo* nodo, ControleCritica controle);
    static TDadoRelacionado CelulaPasta(const TNodo* pasta, const QString& codigoItem = {},
                                        const QString& codigoColuna = {});
    static TDadoRelacionado CelulaGrade(const TNodo* nodo, ControleCritica grade, int coluna,
                                        int linha);
};

class TCritica {
public:
    explicit TCritica(int numero = 0, QString titulo = {});

    int numero() const { return numero_; }
    void defineNumero(int numero) { numero_ = numero; }
    const QString& titulo() const { return titulo_; }
    void defineTitulo(const QString& titulo) { titulo_ = titulo; }
    // Empty while the rule passed or is inhibited.
    const QString& mensagem() const { return mensagem_; }
    void defineMensagem(const QString& mensagem) { mensagem_ = mensagem; }
    StatusCritica status() const { return status_; }
    void defineStatus(StatusCritica status) { status_ = status; }
    const TDadoRelacionado& dadoRelacionado() const { return dado_; }
    void defineDadoRelacionado(const TDadoRelacionado& dado) { dado_ = dado; }

    // A finding in one call: the status, the message and (optionally) what it is about.
    void reporta(StatusCritica status, const QString& mensagem, const TDadoRelacionado& dado = {});
    // reporta with stPendente (blocks the transmission) or stAviso.
    void pendencia(const QString& mensagem, const TDadoRelacionado& dado = {}) {
        reporta(stPendente, mensagem, dado);
    }
    void aviso(const QString& mensagem, const TDadoRelacionado& dado = {}) {
        reporta(stAviso, mensagem, dado);
    }

    // The frame's title: the number in decimal, " - ", the title.
    QString tituloCompleto() const;
    // Shown in the critiques window: stPendente or stAviso.
    bool mostrada() const { return status_ == stPendente || status_ == stAviso; }
    bool temDadoRelacionado() const { return dado_.existe(); }

private:
    int numero_;
    QString titulo_;
    QString mensagem_;
    StatusCritica status_ = stNenhum;
    TDadoRelacionado dado_;
};

class TListaCriticas {
public:
    TListaCriticas() = default;
    TListaCriticas(const TListaCriticas&) = delete;
    TListaCriticas& operator=(const TListaCriticas&) = delete;
    TListaCriticas(TListaCriticas&&) = default;
    TListaCriticas& operator=(TListaCriticas&&) = default;

    // Appends and returns the index; a missing critique is ignored and yields -1.
    int adiciona(std::unique_ptr<TCritica> critica);
    int quantidade() const { return static_cast<int>(criticas_.size()); }
    // Null outside the list.
    TCritica* critica(int indice) const;

    int contaStatus(StatusCritica status) const;
    int pendencias() const { return contaStatus(stPendente); }
    int avisos() const { return contaStatus(stAviso); }
    int inibidas() const { return contaStatus(stInibida); }
    // Whether at least one critique is shown in the window.
    bool temMostradas() const;

    auto begin() const { return criticas_.begin(); }
    auto end() const { return criticas_.end(); }

private:
    std::vector<std::unique_ptr<TCritica>> criticas_;
};

}  // namespace tavro
