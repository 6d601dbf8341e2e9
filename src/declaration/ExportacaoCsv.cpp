#include "declaration/ExportacaoCsv.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "base/NomesArquivos.h"
#include "base/TextoWindows1252.h"
#include "model/Consolidacao.h"
#include "model/Instituicao.h"
#include "model/Pasta.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>

namespace tavro {

namespace {

const QLatin1Char Separador(';');
const QLatin1String FimLinha("\r\n");

// A free text in a field: a ";" or a line break would move the fields after it. Most texts
// hold none, and are taken as they are.
QString Campo(const QString& texto) {
    const QStringView aparado = QStringView(texto).trimmed();
    if (!aparado.contains(Separador) && !aparado.contains(QLatin1Char('\r')) &&
        !aparado.contains(QLatin1Char('\n'))) {
        return aparado.size() == texto.size() ? texto : aparado.toString();
    }
    QString t = aparado.toString();
    t.replace(Separador, QLatin1Char(','));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

const TInstituicao* ComoInstituicao(const TNodo* n) {
    return n != nullptr && n->tipo() == NodoInstituicao ? static_cast<const TInstituicao*>(n)
                                                        : nullptr;
}

class Exportacao {
public:
    Exportacao(Declaracao& d, int inicio) : d_(d), a_(d.arvore()), inicio_(inicio) {
        fim_ = FimSubarvore(a_, inicio);
    }

    QString texto() {
        t_.reserve(1 << 20);  // a declaration's export runs to megabytes: fewer regrowths
        consolidaSePreciso();
        instituicoes();
        // Walked from the top so that the path and the institution above each node are known.
        std::vector<QString> caminho;
        int codigoInstituicao = 0;
        for (int p = 0; p < fim_; ++p) {
            const TNodo* n = a_.nodo(p);
            if (const TInstituicao* i = ComoInstituicao(n)) {
                codigoInstituicao = i->codigo();
            }
            const int nivel = std::max(n->nivel(), 0);
            caminho.resize(static_cast<size_t>(nivel) + 1);
            caminho[static_cast<size_t>(nivel)] = Campo(n->rotulo());
            if (p < inicio_) {
                continue;
            }
            t_ += QLatin1String("T;");
            for (int k = 0; k <= nivel; ++k) {
                if (k > 0) {
                    t_ += QLatin1String(" \\ ");
                }
                t_ += caminho[static_cast<size_t>(k)];
            }
            t_ += FimLinha;
            TPasta* pasta = a_.pasta(p);
            if (pasta != nullptr && pasta->ehPlanilha()) {
                planilha(*pasta,
                         pasta->diretaIndireta() == QLatin1String("D") ? 1 : codigoInstituicao);
            }
        }
        return std::move(t_);
    }

private:
    void consolidaSePreciso() {
        for (int p = inicio_; p < fim_; ++p) {
            const TPasta* pasta = a_.pasta(p);
            if (pasta != nullptr && pasta->tipoPasta() == QLatin1String("C")) {
                Consolida(a_);  // the consolidated folders follow the spreadsheets as they are
                return;
            }
        }
    }

    void linha(const TInstituicao& i) {
        t_ += i.linhaExportacao();
        t_ += FimLinha;
    }

    void instituicoes() {
        const TNodo* inicio = a_.nodo(inicio_);
        if (const TInstituicao* i = ComoInstituicao(inicio)) {
            linha(*i);
            return;
        }
        const TPasta* pasta = a_.pasta(inicio_);
        if (pasta != nullptr && pasta->diretaIndireta() == QLatin1String("I")) {
            for (int p = inicio_ - 1; p > a_.posicaoIndireta(); --p) {
                if (const TInstituicao* i = ComoInstituicao(a_.nodo(p))) {
                    linha(*i);
                    return;
                }
            }
            return;  // an institution's folder without its institution: nothing to name
        }
        const TListaInstituicao& lista = d_.instituicoes();
        for (int k = 0; k < lista.quantidade(); ++k) {
            linha(*lista.instituicao(k));
        }
    }

    void planilha(TPasta& pasta, int codigoInstituicao) {
        const bool construida = pasta.carregada();
        if (!construida) {
            pasta.carrega();
        }
        const TListaColuna& colunas = pasta.colunas();
        t_ += QStringLiteral("T;Cod. Instituição;Cód. Planilha;Código;Descrição");
        for (int c = 0; c < colunas.quantidade(); ++c) {
            t_ += Separador;
            t_ += Campo(colunas.titulo(c));
        }
        t_ += FimLinha;
        const QString prefixo = QString::number(codigoInstituicao) + Separador +
                                QString::number(pasta.codigo()) + Separador;
        const TListaItem& itens = pasta.itens();
        for (int r = 0; r < itens.quantidade(); ++r) {
            const TItem& item = *itens.item(r);
            t_ += QLatin1String("V;");
            t_ += prefixo;
            t_ += QStringView(item.codigoMostrado()).trimmed();
            t_ += Separador;
            t_ += Campo(item.nomeExibido());
            for (int c = 0; c < colunas.quantidade(); ++c) {
                t_ += Separador;
                t_ += QStringView(pasta.celulaTexto(c, r)).trimmed();
            }
            t_ += FimLinha;
        }
        const TListaAcumulador& acumuladores = pasta.acumuladores();
        for (int k = 0; k < acumuladores.quantidade(); ++k) {
            const QString nome = Campo(acumuladores.acumulador(k)->nome());
            t_ += QLatin1String("T;");
            t_ += prefixo;
            t_ += nome;
            t_ += Separador;
            t_ += nome;
            for (int c = 0; c < colunas.quantidade(); ++c) {
                t_ += Separador;
                t_ += QStringView(pasta.celulaAcumuladorTexto(c, k)).trimmed();
            }
            t_ += FimLinha;
        }
        if (!construida) {
            pasta.descarrega();
        }
    }

    Declaracao& d_;
    TArvore& a_;
    int inicio_;
    int fim_;
    QString t_;
};

}  // namespace

QString TextoExportacaoCsv(Declaracao& declaracao, int inicio) {
    if (declaracao.arvore().nodo(inicio) == nullptr) {
        return QString();
    }
    return Exportacao(declaracao, inicio).texto();
}

void GravaExportacaoCsv(Declaracao& declaracao, int inicio, const QString& arquivo) {
    const QByteArray bytes = ParaWindows1252(TextoExportacaoCsv(declaracao, inicio));
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        throw Excecao(f.errorString());
    }
}

bool ExportaCSV(Declaracao& d, int selecionado, const EscolheEscopo& escolheEscopo) {
    const std::optional<EscopoArvore> escopo =
        escolheEscopo(QStringLiteral("Exportar para arquivo..."));
    if (!escopo) {
        return false;
    }
    const int inicio = *escopo == EscopoArvore::Tudo ? 0 : selecionado;
    if (d.arvore().nodo(inicio) == nullptr) {
        return false;
    }
    InteracaoUsuario& ui = Interacao();
    QString sugerido = NomeArquivoDeclaracao(d.gerais().codigoMunicipio);
    sugerido.replace(QLatin1String(".xml"), QLatin1String(".csv"));
    if (!d.arquivoAtual().isEmpty()) {
        sugerido = QFileInfo(d.arquivoAtual()).absoluteDir().filePath(sugerido);
    }
    QString arquivo = ui.escolheArquivoSalvarSemConfirmar(
        QStringLiteral("Exportar dados para arquivo CSV"), sugerido,
        QStringLiteral("Texto separado por vírgula (*.csv)"));
    if (arquivo.isEmpty()) {
        return false;
    }
    if (QFileInfo(arquivo).suffix().isEmpty()) {
        arquivo += QLatin1String(".csv");
    }
    const QFileInfo destino(arquivo);
    if (destino.exists()) {
        if (!ui.confirma(QStringLiteral("O local de destino já possui um arquivo chamado %1. "
                                        "Deseja substituí-lo?")
                             .arg(arquivo))) {
            return false;
        }
        if (!destino.isWritable()) {
            ui.erro(QStringLiteral("Não foi possível excluir o arquivo %1.").arg(arquivo));
            GravaLog(
                QStringLiteral("Não foi possível excluir o arquivo %1. (Erro 6)").arg(arquivo));
            return false;
        }
    }
    try {
        StatusAberto status(QStringLiteral("Exportando planilhas..."));
        GravaExportacaoCsv(d, inicio, arquivo);
    } catch (const Excecao& e) {
        const QString texto = QStringLiteral(
            "Houve uma falha na exportação das planilhas (Erro 7). \n\rCaso este erro persista "
            "por favor entre em contato com a equipe de suporte do TAVRO.");
        GravaLog(texto + QStringLiteral(" ") + e.mensagem());
        ui.informacao(texto);
        return false;
    }
    ui.informacao(QStringLiteral("Exportação terminada com sucesso."));
    return true;
}

}  // namespace tavro
