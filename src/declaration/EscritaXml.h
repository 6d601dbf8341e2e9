#pragma once
// Pieces of the declaration file shared by its writer and reader (pugixml; internal to the
// declaration library).

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "declaration/Declaracao.h"
#include "declaration/GravadorXml.h"
#include "model/OcorrenciasLeitura.h"
#include "model/ValorExterno.h"

#include <QString>

#include <pugixml.hpp>

#include <optional>
#include <random>

namespace tavro {

class TPasta;

// Appends <nome>valor</nome> (an empty element for an empty value).
void Texto(ElementoXml pai, const char* nome, const QString& valor);
// The text of the first child of that name; "" when absent.
QString TextoFilho(pugi::xml_node pai, const char* nome);
// The integer of the first child of that name. Raises EConversao naming the element when it is
// empty or not a number.
int InteiroFilho(pugi::xml_node pai, const char* nome);
// "A instituição de administração indireta <name>, com o CNPJ <CNPJ>, não está cadastrada.
// Deseja incorporá-la?" (Yes, No, No to all, Yes to all), for a file's institution the
// declaration lacks.
Resposta PerguntaInstituicaoNova(const QString& nome, const QString& cnpj);
// The `indice`-th element child of `pai` (comments and text skipped); null when there is none.
pugi::xml_node FilhoElemento(pugi::xml_node pai, int indice);

// Kinds "E" and "N": spreadsheets the user types into, written and read alike.
bool TipoDigitado(const QString& tipo);
// Whether an amount text of the file holds something that would be lost if dropped: a non-zero
// digit, or a text that is not an amount at all.
bool TemQuantia(const QString& bruto);
// The cell text of the amount `bruto` (file convention: a QString, or the UTF-8 text of an
// element), rounded to the currency decimals; a rounding is noted at lugar(). Raises EConversao
// naming lugar() and the text as it stands in the file when it is not an amount, or one larger
// than a cell takes. `lugar` is
// called only when needed.
template <typename Texto, typename Lugar>
QString ValorLido(OcorrenciasLeitura& ocorrencias, const Texto& bruto, Lugar&& lugar) {
    std::optional<ValorExterno> v = LeValorArquivo(bruto);
    if (!v) {
        const QString texto(bruto);
        if (ValorGrandeDemais(texto, QLatin1Char(','), QLatin1Char('.'))) {
            throw EConversao(QStringLiteral("'%1' não é um valor aceito (%2): %3.")
                                 .arg(texto, lugar(), TextoValorGrandeDemais()));
        }
        throw EConversao(
            QStringLiteral("'%1' não é um valor numérico válido (%2).").arg(texto, lugar()));
    }
    if (v->arredondado) {
        ocorrencias.arredondado(lugar(), QString(bruto), v->texto);
    }
    return std::move(v->texto);
}
// The previous year's receipt number: digits only, at most the field's nine; empty is 0.
// Raises Excecao for anything else, which saving would otherwise alter.
double NumeroRecibo(const QString& texto);
// The institution whose branch holds the node at `posicao`; null for the direct
// administration.
const TNodo* InstituicaoAcima(const TArvore& arvore, int posicao);
// "pasta \"<name>\"", preceded by its institution for an institution's folder.
QString LugarPasta(const TArvore& arvore, const TPasta& pasta);

// The sections written by the institutions, the supplementary tables and the demonstrative.
int CodigoInstituicao(const TNodo& instituicao);
ElementoXml EscreveInstituicao(const TNodo& instituicao, ElementoXml pai);
void EscreveDemonstrativo(const Declaracao& declaracao, ElementoXml pai);
void EscreveInformacoesComplementares(const TPasta& pasta, ElementoXml elementoPasta);

struct SelecaoLeitura;
// Reading them back. LeInstituicao returns whether the institution's folders are read; it may
// change the institution mode of `selecao` for the rest of the read (yes/no to all).
bool LeInstituicao(Declaracao& declaracao, pugi::xml_node instituicao, SelecaoLeitura& selecao);
void LeDemonstrativo(Declaracao& declaracao, pugi::xml_node demonstrativo,
                     OcorrenciasLeitura& ocorrencias);
void LeInformacoesComplementares(TPasta& pasta, pugi::xml_node elementoPasta,
                                 const QString& lugarPasta, OcorrenciasLeitura& ocorrencias);
// Generated declarations: `quantidade` institutions named "Instituição <n>" with their folders,
// and deterministic amounts in a supplementary folder's cells.
void AdicionaInstituicoesExemplo(Declaracao& declaracao, int quantidade);
void PreencheInformacoesComplementaresExemplo(TPasta& pasta, std::mt19937& gerador);
// Loads the municipality's reference data once the municipality is known. When a table cannot
// be read the declaration goes on without them (they read as 0): the user is told and the log
// keeps the reason.
void CarregaDadosMunicipio(Declaracao& declaracao);
// The same for figures read ahead (Declaracao::antecipaDadosMunicipio), once the file is read.
void ConcluiDadosMunicipio(Declaracao& declaracao);

}  // namespace tavro
