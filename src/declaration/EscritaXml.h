#pragma once
// Pieces of the declaration file shared by its writer and reader (pugixml; internal to the
// declaration library).

#include "declaration/Declaracao.h"

#include <QString>

#include <pugixml.hpp>

#include <random>

namespace tavro {

class TPasta;

// Appends <nome>valor</nome> (an empty element for an empty value).
void Texto(pugi::xml_node pai, const char* nome, const QString& valor);
// The text of the first child of that name; "" when absent.
QString TextoFilho(pugi::xml_node pai, const char* nome);
// The integer of the first child of that name. Raises EConversao naming the element when it is
// empty or not a number.
int InteiroFilho(pugi::xml_node pai, const char* nome);
// Money of a total: TextoDoArquivo then ValorDeTexto; empty reads as 0.
double DinheiroFilho(pugi::xml_node pai, const char* nome);

// The sections written by the institutions, the supplementary tables and the demonstrative.
int CodigoInstituicao(const TNodo& instituicao);
pugi::xml_node EscreveInstituicao(const TNodo& instituicao, pugi::xml_node pai);
void EscreveDemonstrativo(const Declaracao& declaracao, pugi::xml_node pai);
void EscreveInformacoesComplementares(const TPasta& pasta, pugi::xml_node elementoPasta);

struct SelecaoLeitura;
// Reading them back. LeInstituicao returns whether the institution's folders are read; it may
// change the institution mode of `selecao` for the rest of the read (yes/no to all).
bool LeInstituicao(Declaracao& declaracao, pugi::xml_node instituicao, SelecaoLeitura& selecao);
void LeDemonstrativo(Declaracao& declaracao, pugi::xml_node demonstrativo);
void LeInformacoesComplementares(TPasta& pasta, pugi::xml_node elementoPasta);
// Generated declarations: `quantidade` institutions named "Instituição <n>" with their folders,
// and deterministic amounts in a supplementary folder's cells.
void AdicionaInstituicoesExemplo(Declaracao& declaracao, int quantidade);
void PreencheInformacoesComplementaresExemplo(TPasta& pasta, std::mt19937& gerador);
// An amount of `centavos` hundredths as a cell holds it: the user's decimal separator, no
// grouping ("1234,05" in Brazil, "1234.05" in an English locale).
QString TextoCentavos(int centavos);
// Loads the municipality's reference data once the municipality is known.
void CarregaDadosMunicipio(Declaracao& declaracao);

}  // namespace tavro
