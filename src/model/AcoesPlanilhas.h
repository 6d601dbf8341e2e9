#pragma once
// What the main window's menu does to the spreadsheets: the filling hints and the account-name
// column in every folder, and the debug aids that fill or clear spreadsheets. The questions and
// boxes go through the user interaction; the window shows the result on screen afterwards (the
// spreadsheet frame re-reads its folder).

#include <QtGlobal>

#include <functional>

namespace tavro {

class TArvore;
class TPasta;

// "Dicas de preenchimento": the four notices of every folder on or off.
void DefineDicasPreenchimento(TArvore& arvore, bool ligadas);

// "Coluna de descrição das contas": the name column of every folder of kind "E" on or off.
// `primeira` (the folder on screen, may be null) is switched first and pending window messages
// are let run after it, so the visible change comes before the rest.
void DefineNomesContas(TArvore& arvore, bool mostra, TPasta* primeira = nullptr);

// Draws an integer in [0, limite).
using Sorteio = std::function<quint32(quint32 limite)>;

// Whether the folder takes the debug fill and the clear of "all": a folder of kind "E" without
// child nodes in the tree (or outside any tree).
bool PastaFolhaEntrada(const TPasta& pasta);

// "DEBUG: Preenche randomicamente a planilha selecionada": asks "Deseja realmente preencher
// randomicamente a planilha?". Yes fills `selecionada`; yes-to-all fills every folder of the
// tree and then says "Planilhas preenchidas.". A leaf folder of kind "E" is loaded when needed
// and every leaf row of every column gets an amount from 0 to 99.999,99 written as an edit, so
// totals and accumulators follow (blocked cells keep their text); a folder holding other
// content gets consecutive numbers (TPasta::preencheSequencia), the count running on across
// folders. Returns how many folders were filled. `sorteio` defaults to the system generator.
int PreencheAleatoriamente(TArvore& arvore, TPasta* selecionada, const Sorteio& sorteio = {});

// "DEBUG: Limpa planilha selecionada": asks "Deseja realmente apagar o conteúdo da planilha?".
// Yes clears `selecionada`; yes-to-all every leaf folder of kind "E". Returns whether anything
// was cleared: the caller then marks the declaration as changed.
bool LimpaPlanilhas(TArvore& arvore, TPasta* selecionada);

}  // namespace tavro
