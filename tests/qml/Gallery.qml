import QtQuick
import QtQuick.Layouts
import Korvanta

// Every shared component once, for looking at them in both themes (tests only).
Rectangle {
    id: gallery
    width: 960
    height: 900
    color: Theme.background

    GridLayout {
        anchors.fill: parent
        anchors.margins: 24
        columns: 3
        columnSpacing: 28
        rowSpacing: 20

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 12
            AppText { role: "displaySmall"; text: "Korvanta" }
            AppText { role: "headlineLarge"; text: "Headline large" }
            AppText { role: "headlineMedium"; text: "Headline medium" }
            AppText { role: "headlineSmall"; text: "Headline small" }
            AppText { role: "titleMedium"; text: "Title medium" }
            AppText { role: "bodyLarge"; text: "Body large" }
            AppText { role: "bodyMedium"; text: "Body medium: Vibração, Pressão" }
            AppText { role: "labelLarge"; text: "Label large" }
            AppText { role: "labelMedium"; text: "Label medium" }
            AppText { role: "labelSmall"; text: "LABEL SMALL" }
            Row {
                spacing: 8
                Repeater {
                    model: ["space_dashboard_rounded", "precision_manufacturing_outlined", "sensors_rounded",
                            "notifications_outlined", "conveyor_belt", "electric_bolt_rounded", "thermostat_rounded",
                            "wifi_rounded", "warning_rounded", "error_rounded"]
                    AppIcon { required property string modelData; name: modelData; size: 22; color: Theme.primary }
                }
            }
            Row {
                spacing: 6
                Repeater {
                    model: [Theme.primary, Theme.primaryDark, Theme.primaryLight, Theme.primarySoft, Theme.primaryTint,
                            Theme.textPrimary, Theme.textSecondary, Theme.textMuted, Theme.border, Theme.borderStrong,
                            Theme.surface, Theme.green, Theme.amber, Theme.red, Theme.grey, Theme.blue, Theme.violet, Theme.cyan]
                    Rectangle { required property color modelData; width: 14; height: 14; radius: 3; color: modelData; border.color: Theme.border }
                }
            }
            AppLogo { height: 54; asset: "assets/images/logo_full.png"; strongGlow: true }
            AppLogo { height: 32; asset: "assets/images/logo_mark.png" }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 290
            spacing: 12
            AppButton { label: "Entrar"; variant: "gradient"; fullWidth: true; action: () => {} }
            AppButton { label: "Entrar"; variant: "gradient"; fullWidth: true }
            AppButton { label: "Salvar máquina"; icon: "add_rounded"; action: () => {} }
            AppButton { label: "Salvando"; loading: true; fullWidth: true }
            AppButton { label: "Testar conexão"; variant: "outline"; fullWidth: true; action: () => {} }
            AppButton { label: "Ver todas"; variant: "text"; action: () => {} }
            AppTextField { Layout.fillWidth: true; label: "E-mail"; hint: "voce@empresa.com"; icon: "mail_outline_rounded" }
            AppTextField { Layout.fillWidth: true; label: "Senha"; icon: "lock_outline_rounded"; obscure: true; text: "segredo"
                Component.onCompleted: { validator = Validators.password; text = "abc"; validate() } }
            SectionHeader { Layout.fillWidth: true; title: "Máquinas"; subtitle: "5 cadastradas"; actionLabel: "Ver todas"; action: () => {} }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 14
            Row {
                spacing: 16
                GaugeRing { value: 82; size: 120; strokeWidth: 11; label: "saúde" }
                Rectangle {
                    width: 120; height: 120; radius: 16
                    gradient: Gradient { orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Theme.primaryDark } GradientStop { position: 1; color: Theme.primary } }
                    GaugeRing { anchors.centerIn: parent; value: 150; size: 96; strokeWidth: 9; label: "saúde"; color: "white" }
                }
            }
            Row {
                spacing: 12
                Sparkline { width: 110; values: [3.1, 3.4, 3.2, 3.9, 4.4, 4.1, 4.8, 5.2]; color: Theme.green }
                Sparkline { width: 110; values: [7, 7, 7, 7]; color: Theme.amber }
                Sparkline { width: 110; values: [1]; color: Theme.red }
            }
            Flow {
                Layout.preferredWidth: 300
                spacing: 8
                StatusBadge { label: "Em operação"; color: Theme.green }
                StatusBadge { label: "Manutenção"; color: Theme.amber; compact: true }
                StatusBadge { label: "Crítico"; color: Theme.red }
                StatusBadge { label: "Desconectado"; color: Theme.grey; compact: true }
            }
            Row {
                spacing: 12
                UserAvatar { initials: "AS" }
                UserAvatar { initials: ""; photoBase64: "inválido" }
                BrandLoader { anchors.verticalCenter: parent.verticalCenter }
            }
            EmptyState { Layout.preferredWidth: 300; icon: "sensors_rounded"; title: "Nenhum sensor"
                message: "Conecte o primeiro sensor para acompanhar as leituras."; actionLabel: "Conectar sensor"; action: () => {} }
            Item {
                width: 300; height: 120; clip: true
                CurtainReveal {
                    anchors.fill: parent
                    animation: 0.3
                    Rectangle { anchors.fill: parent; color: Theme.background
                        AppText { anchors.centerIn: parent; role: "titleMedium"; text: "Tela nova" } }
                }
            }
        }
    }
}
