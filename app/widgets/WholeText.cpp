#include "app/widgets/WholeText.h"

#include <QItemEditorFactory>
#include <QLineEdit>

#include <limits>

namespace {

// Makes what Qt's own factory makes, its line edits unbounded.
class WholeTextFactory : public QItemEditorFactory
{
public:
    explicit WholeTextFactory(const QItemEditorFactory *builtIn)
        : m_builtIn(builtIn)
    {
    }

    QWidget *createEditor(int userType, QWidget *parent) const override
    {
        QWidget *editor = m_builtIn->createEditor(userType, parent);
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            WholeText::hold(edit);
        return editor;
    }

    QByteArray valuePropertyName(int userType) const override
    {
        return m_builtIn->valuePropertyName(userType);
    }

private:
    const QItemEditorFactory *m_builtIn;
};

} // namespace

void WholeText::hold(QLineEdit *edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}

void WholeText::holdBelow(QWidget *root)
{
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        hold(edit);
}

void WholeText::holdInCellEditors()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Qt keeps the factory it is given; its own stays alive for the run.
    QItemEditorFactory::setDefaultFactory(
        new WholeTextFactory(QItemEditorFactory::defaultFactory()));
}
