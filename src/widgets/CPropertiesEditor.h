#pragma once

#include "canvas/SSize2D.h"
#include "document/DocumentTypes.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class CObjectProperty;
class CPropertiesTable;
class CTableItem;
class CVisualObjectsEditor;

// The property sheet: a two-column table, one block of rows per property of
// the object selected on the current page. The page fills it (SltClear, then
// SltAddProperty for each property) and the sheet writes every edit back into
// the property, answering with UpdateObject and Modified.
class CPropertiesEditor : public QWidget
{
    Q_OBJECT

public:
    explicit CPropertiesEditor(QWidget* parent = nullptr, const char* name = nullptr,
                               Qt::WindowFlags flags = {});
    ~CPropertiesEditor() override;

    CPropertiesTable* Table() const { return m_Table; }
    const QList<CTableItem*>& Items() const { return m_Items; }
    CVisualObjectsEditor* ShownEditor() const;

    static constexpr int NameColumnWidth = 128;

public slots:
    void SltClear(CVisualObjectsEditor* editor);
    void SltAddProperty(const TPropertyType type, CObjectProperty* property, bool readOnly);
    void SltUpdateObjectProperties();
    void SltDirectUpdateFileFilter(const QString& name, TFileFilter filter);
    void SltDirectUpdateSize(const QString& name, SSize2D size);
    void SltDirectSelectFile(const QString& name);
    void SltUpdatePropertyData(const QString& name);
    void SltMousePressed(int row, int column, int button, const QPoint& position);
    void SltCurrentChanged(int row, int column);
    void SltItemUpdated();
    void SltDoEditChapters(const QString& chapterName);

signals:
    void UpdateObject(CVisualObjectsEditor* editor);
    void Modified();
    void DoEditChapters(const QString& chapterName);

protected slots:
    virtual void languageChange();

protected:
    void changeEvent(QEvent* event) override;

private:
    void DeleteItems();

    CPropertiesTable* m_Table = nullptr;
    QList<CTableItem*> m_Items;
    // Null once the page it names is deleted.
    QPointer<CVisualObjectsEditor> m_ShownEditor;
};
