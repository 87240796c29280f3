# The QML files of the module "Korvanta", one list per folder. A new file joins its folder's list; a
# singleton (pragma Singleton) is also named in KORVANTA_QML_SINGLETONS.
set(KORVANTA_QML_FILES)
list(APPEND KORVANTA_QML_FILES   # qml
  qml/Main.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/core/navigation
  qml/core/navigation/AppStackView.qml
  qml/core/navigation/DiscardChangesDialog.qml
  qml/core/navigation/Navigator.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/core/theme
  qml/core/theme/Theme.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/core/widgets
  qml/core/widgets/AppBar.qml
  qml/core/widgets/AppButton.qml
  qml/core/widgets/AppDialog.qml
  qml/core/widgets/AppFab.qml
  qml/core/widgets/AppIcon.qml
  qml/core/widgets/AppIconButton.qml
  qml/core/widgets/AppLogo.qml
  qml/core/widgets/AppSnackbar.qml
  qml/core/widgets/AppSpinner.qml
  qml/core/widgets/AppText.qml
  qml/core/widgets/AppTextField.qml
  qml/core/widgets/BrandLoader.qml
  qml/core/widgets/ButtonShadow.qml
  qml/core/widgets/CurtainReveal.qml
  qml/core/widgets/EmptyState.qml
  qml/core/widgets/FileBrowserDialog.qml
  qml/core/widgets/FocusRing.qml
  qml/core/widgets/GaugeRing.qml
  qml/core/widgets/ListTabBody.qml
  qml/core/widgets/RowFocus.qml
  qml/core/widgets/SectionHeader.qml
  qml/core/widgets/SnackbarBar.qml
  qml/core/widgets/Sparkline.qml
  qml/core/widgets/StaggeredListItem.qml
  qml/core/widgets/StatusBadge.qml
  qml/core/widgets/TapArea.qml
  qml/core/widgets/UserAvatar.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/alerts
  qml/features/alerts/AlertCard.qml
  qml/features/alerts/AlertDetailSheet.qml
  qml/features/alerts/AlertsScreen.qml
  qml/features/alerts/DetailLine.qml
  qml/features/alerts/SegmentButton.qml
  qml/features/alerts/SeverityChip.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/auth
  qml/features/auth/AuthPage.qml
  qml/features/auth/ErrorBanner.qml
  qml/features/auth/ForgotPasswordScreen.qml
  qml/features/auth/LoginScreen.qml
  qml/features/auth/RegisterScreen.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/dashboard
  qml/features/dashboard/DashboardContent.qml
  qml/features/dashboard/DashboardScreen.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/dashboard/widgets
  qml/features/dashboard/widgets/AlertPreviewTile.qml
  qml/features/dashboard/widgets/HealthDot.qml
  qml/features/dashboard/widgets/HealthHeroCard.qml
  qml/features/dashboard/widgets/HeroSheen.qml
  qml/features/dashboard/widgets/KpiCard.qml
  qml/features/dashboard/widgets/MachineHealthTile.qml
  qml/features/dashboard/widgets/MiniStat.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/export
  qml/features/export/CsvSaveDialog.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/machines
  qml/features/machines/AddEditMachineScreen.qml
  qml/features/machines/MachineDetailScreen.qml
  qml/features/machines/MachinesScreen.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/machines/widgets
  qml/features/machines/widgets/MachineDateBox.qml
  qml/features/machines/widgets/MachineDatePicker.qml
  qml/features/machines/widgets/MachineDeleteDialog.qml
  qml/features/machines/widgets/MachineDetailBody.qml
  qml/features/machines/widgets/MachineFilterChip.qml
  qml/features/machines/widgets/MachineInfoRow.qml
  qml/features/machines/widgets/MachineSearchField.qml
  qml/features/machines/widgets/MachineStatusOption.qml
  qml/features/machines/widgets/MachineTypeSelector.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/profile
  qml/features/profile/AccountCard.qml
  qml/features/profile/CameraCaptureDialog.qml
  qml/features/profile/ChoiceSelector.qml
  qml/features/profile/InfoRow.qml
  qml/features/profile/MenuTile.qml
  qml/features/profile/MiniStatCard.qml
  qml/features/profile/PhotoActionSheet.qml
  qml/features/profile/ProfileHeader.qml
  qml/features/profile/ProfileScreen.qml
  qml/features/profile/ThemeModeSelector.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/sensors
  qml/features/sensors/ConnectSensorWizard.qml
  qml/features/sensors/SensorDetailScreen.qml
  qml/features/sensors/SensorsScreen.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/sensors/widgets
  qml/features/sensors/widgets/SensorChart.qml
  qml/features/sensors/widgets/SensorDetailBody.qml
  qml/features/sensors/widgets/SensorDetailMenu.qml
  qml/features/sensors/widgets/SensorListTile.qml
  qml/features/sensors/widgets/SensorRemoveDialog.qml
  qml/features/sensors/widgets/SensorSearchField.qml
  qml/features/sensors/widgets/SensorStatusChip.qml
  qml/features/sensors/widgets/SensorValueText.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/sensors/wizard
  qml/features/sensors/wizard/WizardBottomBar.qml
  qml/features/sensors/wizard/WizardConnectionStep.qml
  qml/features/sensors/wizard/WizardField.qml
  qml/features/sensors/wizard/WizardHeading.qml
  qml/features/sensors/wizard/WizardInfoBox.qml
  qml/features/sensors/wizard/WizardMachineAndTypeStep.qml
  qml/features/sensors/wizard/WizardMachineChip.qml
  qml/features/sensors/wizard/WizardProtocolTile.qml
  qml/features/sensors/wizard/WizardRadioDot.qml
  qml/features/sensors/wizard/WizardReviewRow.qml
  qml/features/sensors/wizard/WizardReviewStep.qml
  qml/features/sensors/wizard/WizardSamplingChip.qml
  qml/features/sensors/wizard/WizardSelectable.qml
  qml/features/sensors/wizard/WizardStepProgress.qml
  qml/features/sensors/wizard/WizardTestResultBanner.qml
  qml/features/sensors/wizard/WizardThresholdStep.qml
  qml/features/sensors/wizard/WizardTypeCard.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/shell
  qml/features/shell/AlertBadgeIcon.qml
  qml/features/shell/BottomBarItem.qml
  qml/features/shell/MainShell.qml
  qml/features/shell/SideRailItem.qml
  qml/features/shell/TabFade.qml
)
list(APPEND KORVANTA_QML_FILES   # qml/features/splash
  qml/features/splash/SplashScreen.qml
)
set(KORVANTA_QML_SINGLETONS
  qml/core/navigation/Navigator.qml
  qml/core/theme/Theme.qml
  qml/core/widgets/AppSnackbar.qml
)
