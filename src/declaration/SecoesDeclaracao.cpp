// The sections of the declaration file that belong to institutions, supplementary tables and
// the education-function demonstrative.

#include "declaration/EscritaXml.h"

#include "declaration/ArquivoDeclaracao.h"
#include "model/Pasta.h"

namespace tavro {

int CodigoInstituicao(const TNodo&) {
    return 0;
}

pugi::xml_node EscreveInstituicao(const TNodo& instituicao, pugi::xml_node pai) {
    pugi::xml_node e = pai.append_child("Instituicao");
    Texto(e, "Nivel", QString::number(instituicao.nivel()));
    Texto(e, "Codigo", QString::number(CodigoInstituicao(instituicao)));
    Texto(e, "Nome", instituicao.rotulo());
    for (const char* campo : {"CNPJ", "Responsavel", "Telefone", "Email", "Direta_Indireta"}) {
        Texto(e, campo, QString());
    }
    return e;
}

void EscreveDemonstrativo(const Declaracao&, pugi::xml_node pai) {
    pai.append_child("Despesas_Consolidadas_por_Subfuncao");
}

void EscreveInformacoesComplementares(const TPasta&, pugi::xml_node e) {
    for (const char* nome :
         {"Val_Rest_Insc_Com_Disp", "Val_Rest_Insc_Sem_Disp", "Val_Aplic_Mini", "Val_Aplic_Apur",
          "Val_Insc", "Val_Canc", "Val_Repa_Rpps", "Val_Repa_MDE", "Val_Recu_Acum_Fund_Exer_Ante",
          "Val_Recu_Acum_Fund", "Val_Comp_Rest_Paga", "Val_Desp_FUNDEF_Exer_Ante"}) {
        Texto(e, nome, QString());
    }
}

bool LeInstituicao(Declaracao& declaracao, pugi::xml_node instituicao, SelecaoLeitura& selecao) {
    if (selecao.modoInstituicoes == 0) {
        return true;
    }
    const QString nome = TextoFilho(instituicao, "Nome");
    const TArvore& a = declaracao.arvore();
    for (int p = a.posicaoIndireta(); p < a.quantidade(); ++p) {
        if (a.nodo(p)->tipo() == NodoInstituicao &&
            a.nodo(p)->rotulo().compare(nome, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

void LeDemonstrativo(Declaracao&, pugi::xml_node) {}

void LeInformacoesComplementares(TPasta&, pugi::xml_node) {}

void CarregaDadosMunicipio(Declaracao&) {}

void AdicionaInstituicoesExemplo(Declaracao&, int) {}

void PreencheInformacoesComplementaresExemplo(TPasta&, std::mt19937&) {}

}  // namespace tavro
