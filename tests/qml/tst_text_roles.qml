import QtQuick
import QtTest
import Korvanta

// The fonts the text roles are drawn with, and the components that change one property of a role.
Item {
    id: stage
    width: 600
    height: 400

    Component { id: textComponent; AppText { text: "Máquinas em operação" } }
    Component { id: badgeComponent; StatusBadge { label: "Em operação" } }
    Component { id: bannerComponent; ErrorBanner { width: 400; message: "Senha incorreta. Tente novamente." } }
    Component { id: pageComponent; AuthPage { width: 600; height: 400; barTitle: "Criar conta" } }

    TestCase {
        id: tc
        name: "TextRoles"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findByName(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function firstText(item) {
            if (item instanceof Text) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = firstText(item.children[i])
                if (found) return found
            }
            return null
        }

        // The size is requested exactly (logical pixels); Qt 6.4's font engine then draws a fractional
        // size at a whole pixel next to it, and keeps letter spacing in 1/64 px steps.
        function expectRole(text, size, weight, letterSpacing) {
            compare(text.fontInfo.family, "Roboto")
            fuzzyCompare(text.font.pointSize / 0.75, size, 1e-6)
            verify(Math.abs(text.fontInfo.pixelSize - size) <= 0.5,
                   "drawn at " + text.fontInfo.pixelSize + " px for " + size)
            if (Number.isInteger(size))
                compare(text.fontInfo.pixelSize, size)
            compare(text.fontInfo.weight, weight)
            if (letterSpacing !== undefined)
                fuzzyCompare(text.font.letterSpacing, letterSpacing, 1 / 64)
        }

        function test_drawnFont_data() {
            return [
                { tag: "displaySmall", size: 32, weight: 800, spacing: -0.6 },
                { tag: "headlineLarge", size: 26, weight: 800, spacing: -0.4 },
                { tag: "headlineMedium", size: 21, weight: 700, spacing: -0.2 },
                { tag: "headlineSmall", size: 17, weight: 700, spacing: -0.1 },
                { tag: "titleMedium", size: 14, weight: 600, spacing: 0 },
                { tag: "bodyLarge", size: 15.5, weight: 500, spacing: 0 },
                { tag: "bodyMedium", size: 14, weight: 400, spacing: 0 },
                { tag: "labelLarge", size: 15, weight: 700, spacing: 0.1 },
                { tag: "labelMedium", size: 12.5, weight: 500, spacing: 0.1 },
                { tag: "labelSmall", size: 11.5, weight: 700, spacing: 1.1 },
            ]
        }
        function test_drawnFont(data) {
            const text = createTemporaryObject(textComponent, stage, { role: data.tag })
            expectRole(text, data.size, data.weight, data.spacing)
            // The role's font value itself carries the same numbers.
            fuzzyCompare(Theme.roleFont(data.tag).pointSize / 0.75, data.size, 1e-6)
        }

        // Changing one property keeps the rest of the role.
        function test_overridesKeepTheRole_data() {
            return [
                { tag: "status badge (bold label medium)", component: badgeComponent, name: "", size: 12.5, weight: Font.Bold },
                { tag: "error banner (semibold body medium)", component: bannerComponent, name: "bannerText", size: 14, weight: Font.DemiBold },
                { tag: "app bar title (headline small)", component: pageComponent, name: "appBarTitle", size: 17, weight: 700 },
            ]
        }
        function test_overridesKeepTheRole(data) {
            const item = createTemporaryObject(data.component, stage)
            const text = data.name === "" ? firstText(item) : findByName(item, data.name)
            verify(text, "the text is there")
            expectRole(text, data.size, data.weight)
        }
    }
}
