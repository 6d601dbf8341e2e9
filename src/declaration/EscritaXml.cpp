#include "declaration/EscritaXml.h"

#include "shell/ConvencoesLocais.h"
#include "shell/Excecao.h"
#include "shell/Numeros.h"

namespace tavro {

void Texto(pugi::xml_node pai, const char* nome, const QString& valor) {
    pugi::xml_node e = pai.append_child(nome);
    if (!valor.isEmpty()) {
        e.append_child(pugi::node_pcdata).set_value(valor.toUtf8().constData());
    }
}

QString TextoFilho(pugi::xml_node pai, const char* nome) {
    return QString::fromUtf8(pai.child(nome).text().get());
}

int InteiroFilho(pugi::xml_node pai, const char* nome) {
    const QString t = TextoFilho(pai, nome).trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) {
        throw EConversao(QStringLiteral("O valor \"%1\" do elemento %2 não é um número inteiro.")
                             .arg(t, QString::fromLatin1(nome)));
    }
    return v;
}

double DinheiroFilho(pugi::xml_node pai, const char* nome) {
    return ValorDeTexto(TextoDoArquivo(TextoFilho(pai, nome)));
}

}  // namespace tavro
