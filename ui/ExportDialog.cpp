#include "ExportDialog.h"

#include "DesignCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rsx {

ExportDialog::ExportDialog(const ExportChoices &current, QWidget *parent)
    : QDialog(parent), m_choices(current)
{
    using Format = ExportChoices::Format;
    setWindowTitle(current.format == Format::Png   ? tr("PNG options")
                   : current.format == Format::Svg ? tr("SVG options")
                                                   : tr("PDF options"));
    auto *form = new QFormLayout;
    if (current.format == Format::Png) {
        m_byScaleButton = new QRadioButton(tr("Scale:"), this);
        m_byWidthButton = new QRadioButton(tr("Width:"), this);
        m_scaleBox = new QSpinBox(this);
        m_scaleBox->setRange(1, kMaxPngScale);
        m_scaleBox->setSuffix(QStringLiteral(" \u00d7"));
        m_scaleBox->setValue(current.scale);
        m_widthBox = new QSpinBox(this);
        m_widthBox->setRange(1, kMaxPngWidth);
        m_widthBox->setSuffix(tr(" pixels"));
        m_widthBox->setValue(current.width > 0 ? current.width
                                               : DesignCanvas::kWidth * current.scale);
        (current.width > 0 ? m_byWidthButton : m_byScaleButton)->setChecked(true);
        form->addRow(m_byScaleButton, m_scaleBox);
        form->addRow(m_byWidthButton, m_widthBox);
        const auto enable = [this] {
            m_scaleBox->setEnabled(m_byScaleButton->isChecked());
            m_widthBox->setEnabled(m_byWidthButton->isChecked());
        };
        connect(m_byScaleButton, &QRadioButton::toggled, this, enable);
        enable();
    }
    if (current.format == Format::Pdf) {
        m_paperBox = new QComboBox(this);
        m_paperBox->addItem(tr("Size of the design"), int(Paper::Design));
        m_paperBox->addItem(QStringLiteral("A4"), int(Paper::A4));
        m_paperBox->addItem(QStringLiteral("Letter"), int(Paper::Letter));
        m_paperBox->setCurrentIndex(m_paperBox->findData(int(current.paper)));
        form->addRow(tr("Page:"), m_paperBox);
    }
    m_transparentBox = new QCheckBox(tr("Transparent background"), this);
    m_transparentBox->setChecked(current.transparent);
    form->addRow(m_transparentBox);
    if (current.format == Format::Svg) {
        m_layersBox = new QCheckBox(tr("One layer per colour"), this);
        m_layersBox->setChecked(current.layers);
        form->addRow(m_layersBox);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

ExportChoices ExportDialog::choices() const
{
    ExportChoices out = m_choices;
    if (m_scaleBox) {
        out.scale = m_scaleBox->value();
        out.width = m_byWidthButton->isChecked() ? m_widthBox->value() : 0;
    }
    if (m_paperBox)
        out.paper = Paper(m_paperBox->currentData().toInt());
    out.transparent = m_transparentBox->isChecked();
    if (m_layersBox)
        out.layers = m_layersBox->isChecked();
    return out;
}

} // namespace rsx
