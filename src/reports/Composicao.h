#pragma once
// One run of a report: lays its bands out on pages, one data row per step, so a caller can show
// the first pages while the rest is still to be laid out (the preview does). Relatorio::executa
// runs it to the end.
//
// Invariant: every page in paginasProntas() is final; the page being filled is the last one of
// the model and is complete only once the run has ended.

#include "reports/ModeloPaginas.h"

#include <QStringList>

#include <vector>

namespace tavro {

class Banda;
class Relatorio;

class Composicao {
public:
    // Starts the run: the report's `inicio`, then the first page with its headers. Raises
    // Excecao when the reports' font is missing.
    explicit Composicao(Relatorio& relatorio);
    ~Composicao();
    Composicao(const Composicao&) = delete;
    Composicao& operator=(const Composicao&) = delete;

    // Lays out the next data row (or, after the last one, the summary and the last footer).
    // False once the report has ended.
    bool avanca();
    bool terminada() const { return terminada_; }
    // Pages that will not change any more.
    int paginasProntas() const;
    const ModeloPaginas& modelo() const { return modelo_; }
    // Runs to the end and hands the pages over.
    ModeloPaginas conclui();

    int paginaAtual() const { return static_cast<int>(modelo_.paginas.size()); }
    void pedeNovaPagina() { quebraPendente_ = true; }

private:
    struct BandaComposta;

    BandaComposta compoe(const Banda& banda) const;
    // Prints the band and its children in the page flow (moving to the next page as needed).
    void imprime(const Banda& banda);
    void coloca(const Banda& banda, BandaComposta composta);
    void emite(const BandaComposta& composta, Decimos ate);
    void abrePagina(int gruposRepetidos);
    void fechaPagina();
    void quebraPagina(int gruposRepetidos);
    void imprimeCabecalhosGrupos(int desde, int ate, bool soRepetidos);

    Relatorio& relatorio_;
    ModeloPaginas modelo_;
    Decimos y_ = 0;
    Decimos corpoTopo_ = 0;
    Decimos corpoBase_ = 0;
    bool quebraPendente_ = false;
    bool primeiraLinha_ = true;
    bool linhaUnicaFeita_ = false;
    bool terminada_ = false;
    bool rodapeImpresso_ = false;
    QStringList chaves_;
    int gruposAtivos_ = 0;
};

}  // namespace tavro
