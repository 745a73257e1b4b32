// velora-sample-data DIR [--scale N] [--updater PATH]: writes a complete sample data tree.
#include "sample_data.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace velora::sample;

namespace {
// Exit code 2 marks bad arguments or an uncreatable directory, which keeps it apart from 1,
// meaning the tree was written with errors.
int usage() {
    std::fputs("usage: velora-sample-data DIR [--scale N] [--updater PATH]\n", stderr);
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name.
    const QStringList args = QCoreApplication::arguments().mid(1);
    SampleTree tree;
    QString dir;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option is only taken when a value follows it. A trailing "--scale" falls through to
        // the '-' check below and ends in usage.
        if (a == u"--scale" && i + 1 < args.size()) {
            bool ok = false;
            tree.scale = args[++i].toInt(&ok);
            if (!ok || tree.scale < 1)
                return usage();
        } else if (a == u"--updater" && i + 1 < args.size()) {
            tree.updaterPath = args[++i];
        } else if (a.startsWith(u'-') || !dir.isEmpty()) {
            return usage();
        } else {
            dir = a;
        }
    }
    if (dir.isEmpty())
        return usage();
    // The trailing '/' lets tree paths be appended directly to root.
    tree.root = QDir::cleanPath(QDir(dir).absolutePath()) + u'/';
    if (!QDir().mkpath(tree.root)) {
        std::fprintf(stderr, "velora-sample-data: cannot create %s\n", qPrintable(tree.root));
        return 2;
    }

    writeSampleTree(tree);

    for (const QString& e : tree.errors)
        std::fprintf(stderr, "velora-sample-data: %s\n", e.toLocal8Bit().constData());
    std::printf("velora-sample-data: %d files in %s (scale %d)\n", tree.filesWritten,
                tree.root.toLocal8Bit().constData(), tree.scale);
    // Collected errors give exit code 1 even though the summary above still reports the files
    // written.
    return tree.errors.isEmpty() ? 0 : 1;
}
