#pragma once
// What a critique rule reads and where its critique goes: the open declaration (general data,
// tree with its index, institutions, municipality data, demonstrative, inhibited numbers), the
// calculated values, the two consolidated folders, the service's deployment values, and the
// list of the group being run, into which NovaCritica appends.
//
// Reads never fail on missing metadata: a folder, column, item or accumulator that does not
// exist reads 0 (or "not found"), so a rule simply passes or reports from the zero value.
//
// The context lives for one run; the declaration, the values and the deployment values must
// outlive it, and the tree must not change while it exists.

#include "base/Servico.h"
#include "calc/DecimalExato.h"
#include "verification/Critica.h"
#include "verification/IndiceArvore.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tavro {

class Declaracao;
class TArvore;
class TDemonstrativoFuncao;
class TListaInstituicao;
class TPasta;
class TValoresCalculados;
struct DadosGerais;
struct TDadosMunicipio;

class ContextoCriticas {
public:
    // The consolidated folders are those the calculated values read (null when the metadata has
    // none).
    ContextoCriticas(const Declaracao& declaracao, TValoresCalculados& valores,
                     const ConfiguracaoServico& servico);

    // The rule protocol. Creates the critique with the rule's number and title and appends it
    // to the group's list; when the number is inhibited for the municipality its status becomes
    // stInibida and null is returned (the rule is not evaluated); otherwise its status is stOK
    // and the rule evaluates and, on a finding, calls pendencia/aviso on it.
    TCritica* NovaCritica(int numero, const QString& titulo);
    // For the rules whose protocol differs: creates and appends with status stNenhum, without
    // looking at the inhibited numbers (the rule sets the status itself, AplicaInibicao included).
    TCritica& CriaCritica(int numero, const QString& titulo);
    // Step 2 of the protocol on a created critique: stInibida and false when its number is
    // inhibited, otherwise stOK and true.
    bool AplicaInibicao(TCritica& critica) const;
    // Whether the decimal text of the number is among the inhibited numbers.
    bool inibida(int numero) const;

    // The list NovaCritica appends to (set by the run before each group); null outside a group.
    TListaCriticas* lista() const { return lista_; }
    void defineLista(TListaCriticas* lista) { lista_ = lista; }

    const Declaracao& declaracao() const { return declaracao_; }
    const DadosGerais& gerais() const;
    const TArvore& arvore() const;
    const IndiceArvore& indice() const { return indice_; }
    const TListaInstituicao& instituicoes() const;
    const TDadosMunicipio& municipio() const;
    const TDemonstrativoFuncao& demonstrativo() const;
    const QStringList& criticasInibidas() const;
    TValoresCalculados& valores() const { return valores_; }
    const ConfiguracaoServico& servico() const { return servico_; }
    // The declaration's year (Y of the titles and messages).
    int ano() const;
    int codigoUF() const;
    int codigoMunicipio() const;

    const TPasta* receitaConsolidada() const { return receitaConsolidada_; }
    const TPasta* despesaConsolidada() const { return despesaConsolidada_; }

    // The fixed nodes; null when the tree has no such node.
    const TNodo* nodoDadosGerais() const;
    const TNodo* nodoDireta() const;
    const TNodo* nodoIndireta() const;
    const TNodo* nodoDemonstrativo() const;
    const TNodo* nodoLimites() const;

    // Cell reads, exact; 0 for a null folder, a missing column class, item or accumulator.
    // An item code of 12 characters is compared with the full account code, any other with the
    // account number (as the folders find rows).
    // The first row carrying the code.
    static DecimalExato ValorItem(const TPasta* pasta, const QString& codigo,
                                  const QString& classe);
    // Every row carrying the code.
    static DecimalExato SomaItem(const TPasta* pasta, const QString& codigo, const QString& classe);
    // The accumulator with COD_ACUM `codigo` (the last one carrying it).
    static DecimalExato Acumulador(const TPasta* pasta, int codigo, const QString& classe);
    static bool TemColuna(const TPasta* pasta, const QString& classe);
    static bool TemItem(const TPasta* pasta, const QString& codigo);
    // At least one item cell, over all columns, holds an amount greater than 0.
    static bool TemValorPositivo(const TPasta* pasta);
    // At least one item cell, over all columns, is not blank.
    static bool TemCelulaPreenchida(const TPasta* pasta);

private:
    const Declaracao& declaracao_;
    TValoresCalculados& valores_;
    const ConfiguracaoServico& servico_;
    IndiceArvore indice_;
    const TPasta* receitaConsolidada_ = nullptr;
    const TPasta* despesaConsolidada_ = nullptr;
    TListaCriticas* lista_ = nullptr;
};

// The operation of one rule group: runs the group's rules in order.
using OperacaoGrupo = std::function<void(ContextoCriticas&)>;

}  // namespace tavro
