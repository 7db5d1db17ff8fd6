-- Template of the report database "Reports.MDB".
-- Declared types record the Jet kind of each column. Yes/No columns default to 0 (No), as Jet
-- keeps them. The print queue numbers its batches and jobs itself and stamps a batch with the
-- time it was issued (an OLE day number), so a writer only sets the identifiers.
-- The [Sort] of [Scale Labels] and [Scale Ticks] is not set by their writers: it counts up
-- with each new row, so the rows read back in the order they were written.
-- [Decimals] of an instance row (version 7 on) says how many decimals its values carry: each
-- stored integer is the shown value times ten to that power (2.50 is 250 with 2). Rows of
-- older databases, and every definition, hold whole values.
-- Index names are <table>_<index>, as the data-access layer expects. Instance rows, jobs and
-- batches have no unique key: printing one sheet twice writes its job and instance rows twice.

CREATE TABLE [_VERSION] ([_DB_VERSION] SHORT, [_DB_SAVE] SHORT);
INSERT INTO [_VERSION] ([_DB_VERSION], [_DB_SAVE]) VALUES (7, 0);

CREATE TABLE [Reports] (
  [Name] TEXT(255) COLLATE NOCASE,
  [Description] TEXT(255) COLLATE NOCASE,
  [Landscape] YESNO DEFAULT 0,
  [Report ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [BaseLayout ID] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Report ID])
);
CREATE INDEX [Reports_Name] ON [Reports] ([Name]);

CREATE TABLE [Controls] (
  [Report ID] TEXT(255) COLLATE NOCASE,
  [Parent ID] TEXT(255) COLLATE NOCASE,
  [Type] BYTE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Name] TEXT(255) COLLATE NOCASE,
  [Height] LONG,
  [Left] LONG,
  [Top] LONG,
  [Width] LONG
);
CREATE INDEX [Controls_ReportID] ON [Controls] ([Report ID]);
CREATE INDEX [Controls_ParentID] ON [Controls] ([Parent ID]);
CREATE INDEX [Controls_ControlID] ON [Controls] ([Control ID]);

CREATE TABLE [Control Types] (
  [ControlType] BYTE NOT NULL,
  [Name] TEXT(255) COLLATE NOCASE,
  [ClassName] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([ControlType])
);

CREATE TABLE [Batch_Jobs] (
  [Batch No] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Batch ID] TEXT(255) COLLATE NOCASE,
  [Issued] DATETIME DEFAULT (julianday('now', 'localtime') - 2415018.5),
  [Owner] TEXT(255) COLLATE NOCASE,
  [Status] LONG DEFAULT 0,
  [Status_Text] TEXT(255) COLLATE NOCASE DEFAULT 'Pending',
  [Printer] TEXT(255) COLLATE NOCASE,
  [Start_Printing] DATETIME,
  [End_Printing] DATETIME
);
CREATE INDEX [Batch_Jobs_BatchID] ON [Batch_Jobs] ([Batch ID]);

CREATE TABLE [Report_Jobs] (
  [Job ID] TEXT(255) COLLATE NOCASE,
  [Batch ID] TEXT(255) COLLATE NOCASE,
  [Report ID] TEXT(255) COLLATE NOCASE,
  [Status] LONG DEFAULT 0,
  [Status_Text] TEXT(255) COLLATE NOCASE DEFAULT 'Pending',
  [Start_Printing] DATETIME,
  [End_Printing] DATETIME,
  [Job No] INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX [Report_Jobs_BatchID] ON [Report_Jobs] ([Batch ID]);
CREATE INDEX [Report_Jobs_JobID] ON [Report_Jobs] ([Job ID]);

CREATE TABLE [Fonts] (
  [Font ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Description] TEXT(255) COLLATE NOCASE,
  [PointFont] YESNO DEFAULT 0,
  [Height] LONG,
  [Width] LONG,
  [Orientation] LONG,
  [Weight] LONG,
  [Italic] YESNO DEFAULT 0,
  [Underline] YESNO DEFAULT 0,
  [StrikeOut] YESNO DEFAULT 0,
  [FaceName] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Font ID])
);

CREATE TABLE [Legends] (
  [Legend ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Description] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Legend ID])
);

CREATE TABLE [Legend Items] (
  [Legend ID] TEXT(255) COLLATE NOCASE,
  [Sort] BYTE,
  [Text] TEXT(255) COLLATE NOCASE
);
CREATE INDEX [Legend Items_LegendID] ON [Legend Items] ([Legend ID]);

CREATE TABLE [Palettes] (
  [Palette ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Description] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Palette ID])
);

CREATE TABLE [Palette Colors] (
  [Palette ID] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Sort] BYTE
);
CREATE INDEX [Palette Colors_PaletteID] ON [Palette Colors] ([Palette ID]);

CREATE TABLE [Scales] (
  [Scale ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Description] TEXT(255) COLLATE NOCASE,
  [Min] SHORT,
  [Max] SHORT,
  [TickInterval] SHORT,
  [SubTicks] SHORT,
  [IrregularTicks] YESNO DEFAULT 0,
  [ShowLines] YESNO DEFAULT 0,
  [ShowValues] YESNO DEFAULT 0,
  [3D] YESNO DEFAULT 0,
  [3DShowFloor] YESNO DEFAULT 0,
  [Units] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Scale ID])
);

CREATE TABLE [Scale Labels] (
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Font ID] TEXT(255) COLLATE NOCASE,
  [Location] SHORT,
  [Sort] INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX [Scale Labels_ScaleID] ON [Scale Labels] ([Scale ID]);

CREATE TABLE [Scale Ticks] (
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [Value] SHORT,
  [Sort] INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX [Scale Ticks_ScaleID] ON [Scale Ticks] ([Scale ID]);

CREATE TABLE [_CTRL_5050Bar] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Split] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Label1] TEXT(255) COLLATE NOCASE,
  [Label2] TEXT(255) COLLATE NOCASE,
  [Color1] LONG,
  [Color2] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_BarChart] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Legend ID] TEXT(255) COLLATE NOCASE,
  [Palette ID] TEXT(255) COLLATE NOCASE,
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [GroupName] TEXT(255) COLLATE NOCASE,
  [VariableName] TEXT(255) COLLATE NOCASE,
  [ShowSubLabels] YESNO DEFAULT 0,
  [BSRatio] SINGLE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_BarChart Bars] (
  [BarChart ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [SubLabel] TEXT(255) COLLATE NOCASE,
  [Value] SHORT,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_BarChart Bars_Key] ON [_CTRL_BarChart Bars] ([BarChart ID]);

CREATE TABLE [_CTRL_CompareList] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [PriValLabel] TEXT(255) COLLATE NOCASE,
  [CmpValLabel] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_CompareList Contents] (
  [CompareList ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [PriVal] LONG,
  [CmpVal] LONG,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_CompareList Contents_Key] ON [_CTRL_CompareList Contents] ([CompareList ID]);

CREATE TABLE [_CTRL_FloatBar] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [ShowPriInd] YESNO DEFAULT 0,
  [PriIndLabel] TEXT(255) COLLATE NOCASE,
  [PriIndValue] LONG,
  [TickInterval] LONG,
  [ScaleTitle] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Min] LONG,
  [Max] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_FloatBar Sections] (
  [FloatBar ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Size] LONG,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_FloatBar Sections_Key] ON [_CTRL_FloatBar Sections] ([FloatBar ID]);

CREATE TABLE [_CTRL_FloatBar CmpInds] (
  [FloatBar ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_FloatBar CmpInds_Key] ON [_CTRL_FloatBar CmpInds] ([FloatBar ID]);

CREATE TABLE [_CTRL_FloatBarChart] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Legend ID] TEXT(255) COLLATE NOCASE,
  [Palette ID] TEXT(255) COLLATE NOCASE,
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [GroupName] TEXT(255) COLLATE NOCASE,
  [VariableName] TEXT(255) COLLATE NOCASE,
  [AutoFitSections] YESNO DEFAULT 0,
  [ShowSubLabels] YESNO DEFAULT 0,
  [BSRatio] SINGLE,
  [SectionCount] BYTE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_FloatBarChart Bars] (
  [FloatBarChart ID] TEXT(255) COLLATE NOCASE,
  [Min] SHORT,
  [Label] TEXT(255) COLLATE NOCASE,
  [SubLabel] TEXT(255) COLLATE NOCASE,
  [SectionHeights] TEXT(255) COLLATE NOCASE,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_FloatBarChart Bars_Key] ON [_CTRL_FloatBarChart Bars] ([FloatBarChart ID]);

CREATE TABLE [_CTRL_HorzThermGroup] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [ShowAvg] YESNO DEFAULT 0,
  [ShowMinMax] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [Max] SHORT,
  [Min] SHORT,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_HorzThermGroup Contents] (
  [HorzThermGroup ID] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] SHORT,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_HorzThermGroup Contents_Key] ON [_CTRL_HorzThermGroup Contents] ([HorzThermGroup ID]);

CREATE TABLE [_CTRL_Label] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [FontFace] TEXT(255) COLLATE NOCASE,
  [FontWeight] LONG,
  [FontItalic] YESNO DEFAULT 0,
  [FontUnderline] YESNO DEFAULT 0,
  [FontHeight] LONG,
  [HAlign] BYTE,
  [Text] TEXT(255) COLLATE NOCASE,
  [VAlign] BYTE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_Layout] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [BkColor] LONG,
  [BorderWidth] BYTE,
  [CornerStyle] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  [TitlePos] BYTE,
  [TitleSize] BYTE,
  [TitleVertical] YESNO DEFAULT 0,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_Legend] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Color] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_Line] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [SlantUp] YESNO DEFAULT 0,
  [Color] LONG,
  [Thickness] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_MultiBar] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [BiColor] YESNO DEFAULT 0,
  [BSRatio] SINGLE,
  [CmpColor] LONG,
  [Max] LONG,
  [Min] LONG,
  [PriColor] LONG,
  [ScaleTitle] TEXT(255) COLLATE NOCASE,
  [TickInterval] LONG,
  [Title] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_MultiBar Contents] (
  [MultiBar ID] TEXT(255) COLLATE NOCASE,
  [Name] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Color] LONG,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_MultiBar Contents_Key] ON [_CTRL_MultiBar Contents] ([MultiBar ID]);

CREATE TABLE [_CTRL_Odometer] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Color] BYTE,
  [DigitCount] BYTE,
  [PreLabel] TEXT(255) COLLATE NOCASE,
  [PostLabel] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_PctBarGroup] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [BarColor] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_PctBarGroup Contents] (
  [PctBarGroup ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] BYTE,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_PctBarGroup Contents_Key] ON [_CTRL_PctBarGroup Contents] ([PctBarGroup ID]);

CREATE TABLE [_CTRL_PieChart] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Title] TEXT(255) COLLATE NOCASE,
  [DisplaySizes] YESNO DEFAULT 0,
  [LegendPos] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_PieChart Pieces] (
  [PieChart ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Size] BYTE,
  [Sort] BYTE,
  [Color] LONG
);
CREATE INDEX [_CTRL_PieChart Pieces_Key] ON [_CTRL_PieChart Pieces] ([PieChart ID]);

CREATE TABLE [_CTRL_SpeedPct] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Avg] BYTE,
  [AvgSpan] BYTE,
  [ShowRG] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] BYTE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_TextField] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Title] TEXT(255) COLLATE NOCASE,
  [Text] TEXT(255) COLLATE NOCASE,
  [FieldColor] LONG,
  [TitleFace] TEXT(255) COLLATE NOCASE,
  [TitleWeight] LONG,
  [TitleItalic] YESNO DEFAULT 0,
  [TitleUnderline] YESNO DEFAULT 0,
  [TitleHeight] LONG,
  [FieldFace] TEXT(255) COLLATE NOCASE,
  [FieldWeight] LONG,
  [FieldItalic] YESNO DEFAULT 0,
  [FieldUnderline] YESNO DEFAULT 0,
  [FieldHeight] LONG,
  [TextColor] LONG,
  [TitleColor] LONG,
  [ExpandToFit] YESNO DEFAULT 0,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_Therm] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Color] BYTE,
  [Horizontal] YESNO DEFAULT 0,
  [Max] LONG,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_ThermGroup] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [AvgDesc] TEXT(255) COLLATE NOCASE,
  [Horizontal] YESNO DEFAULT 0,
  [ShowAvg] YESNO DEFAULT 0,
  [ShowDesc] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [TitleDesc] TEXT(255) COLLATE NOCASE,
  [ValueDesc] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_ThermGroup Contents] (
  [ThermGroup ID] TEXT(255) COLLATE NOCASE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [SubGroup Sort] BYTE,
  [Therm ID] TEXT(255) COLLATE NOCASE,
  [Therm Sort] BYTE
);
CREATE INDEX [_CTRL_ThermGroup Contents_Key] ON [_CTRL_ThermGroup Contents] ([ThermGroup ID]);

CREATE TABLE [_CTRL_ThermGroup SubGroups] (
  [Sort] BYTE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [ThermGroup ID] TEXT(255) COLLATE NOCASE
);
CREATE INDEX [_CTRL_ThermGroup SubGroups_Key] ON [_CTRL_ThermGroup SubGroups] ([ThermGroup ID]);

CREATE TABLE [_CTRL_ThermGroup Therms] (
  [SubGroup Sort] BYTE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [Therm ID] TEXT(255) COLLATE NOCASE,
  [Therm Sort] BYTE,
  [ThermGroup ID] TEXT(255) COLLATE NOCASE
);
CREATE INDEX [_CTRL_ThermGroup Therms_Key] ON [_CTRL_ThermGroup Therms] ([ThermGroup ID]);

CREATE TABLE [_CTRL_YN] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Color] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] YESNO DEFAULT 0,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_DATA_5050Bar] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Split] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Label1] TEXT(255) COLLATE NOCASE,
  [Label2] TEXT(255) COLLATE NOCASE,
  [Color1] LONG,
  [Color2] LONG,
  [Use_Split] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Label1] YESNO DEFAULT 0,
  [Use_Label2] YESNO DEFAULT 0,
  [Use_Color1] YESNO DEFAULT 0,
  [Use_Color2] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_5050Bar_Key] ON [_DATA_5050Bar] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_BarChart] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Legend ID] TEXT(255) COLLATE NOCASE,
  [Palette ID] TEXT(255) COLLATE NOCASE,
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [GroupName] TEXT(255) COLLATE NOCASE,
  [VariableName] TEXT(255) COLLATE NOCASE,
  [Use_Legend] YESNO DEFAULT 0,
  [Use_Palette] YESNO DEFAULT 0,
  [Use_Scale] YESNO DEFAULT 0,
  [Use_GroupName] YESNO DEFAULT 0,
  [Use_VariableName] YESNO DEFAULT 0,
  [ShowSubLabels] YESNO DEFAULT 0,
  [BSRatio] SINGLE,
  [Use_ShowSubLabels] YESNO DEFAULT 0,
  [Use_BSRatio] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_BarChart_Key] ON [_DATA_BarChart] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_BarChart Bars] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [BarChart ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [SubLabel] TEXT(255) COLLATE NOCASE,
  [Value] SHORT,
  [Sort] BYTE
);
CREATE INDEX [_DATA_BarChart Bars_Key] ON [_DATA_BarChart Bars] ([Instance ID], [BarChart ID]);

CREATE TABLE [_DATA_CompareList] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [PriValLabel] TEXT(255) COLLATE NOCASE,
  [CmpValLabel] TEXT(255) COLLATE NOCASE,
  [Use_PriValLabel] YESNO DEFAULT 0,
  [Use_CmpValLabel] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_CompareList_Key] ON [_DATA_CompareList] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_CompareList Contents] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [CompareList ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [PriVal] LONG,
  [CmpVal] LONG,
  [Sort] BYTE,
  [Decimals] BYTE DEFAULT 0
);
CREATE INDEX [_DATA_CompareList Contents_Key] ON [_DATA_CompareList Contents] ([Instance ID], [CompareList ID]);

CREATE TABLE [_DATA_FloatBar] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [ShowPriInd] YESNO DEFAULT 0,
  [PriIndLabel] TEXT(255) COLLATE NOCASE,
  [PriIndValue] LONG,
  [TickInterval] LONG,
  [ScaleTitle] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Min] LONG,
  [Max] LONG,
  [Use_ShowPriInd] YESNO DEFAULT 0,
  [Use_PriIndLabel] YESNO DEFAULT 0,
  [Use_PriIndValue] YESNO DEFAULT 0,
  [Use_TickInterval] YESNO DEFAULT 0,
  [Use_ScaleTitle] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Min] YESNO DEFAULT 0,
  [Use_Max] YESNO DEFAULT 0,
  [Decimals] BYTE DEFAULT 0
);
CREATE INDEX [_DATA_FloatBar_Key] ON [_DATA_FloatBar] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_FloatBar Sections] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [FloatBar ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Size] LONG,
  [Sort] BYTE
);
CREATE INDEX [_DATA_FloatBar Sections_Key] ON [_DATA_FloatBar Sections] ([Instance ID], [FloatBar ID]);

CREATE TABLE [_DATA_FloatBar CmpInds] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [FloatBar ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Sort] BYTE
);
CREATE INDEX [_DATA_FloatBar CmpInds_Key] ON [_DATA_FloatBar CmpInds] ([Instance ID], [FloatBar ID]);

CREATE TABLE [_DATA_FloatBarChart] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Legend ID] TEXT(255) COLLATE NOCASE,
  [Palette ID] TEXT(255) COLLATE NOCASE,
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [GroupName] TEXT(255) COLLATE NOCASE,
  [VariableName] TEXT(255) COLLATE NOCASE,
  [Use_Legend] YESNO DEFAULT 0,
  [Use_Palette] YESNO DEFAULT 0,
  [Use_Scale] YESNO DEFAULT 0,
  [Use_GroupName] YESNO DEFAULT 0,
  [Use_VariableName] YESNO DEFAULT 0,
  [AutoFitSections] YESNO DEFAULT 0,
  [ShowSubLabels] YESNO DEFAULT 0,
  [BSRatio] SINGLE,
  [SectionCount] BYTE,
  [Use_AutoFitSections] YESNO DEFAULT 0,
  [Use_ShowSubLabels] YESNO DEFAULT 0,
  [Use_BSRatio] YESNO DEFAULT 0,
  [Use_SectionCount] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_FloatBarChart_Key] ON [_DATA_FloatBarChart] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_FloatBarChart Bars] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [FloatBarChart ID] TEXT(255) COLLATE NOCASE,
  [Min] SHORT,
  [Label] TEXT(255) COLLATE NOCASE,
  [SubLabel] TEXT(255) COLLATE NOCASE,
  [SectionHeights] TEXT(255) COLLATE NOCASE,
  [Sort] BYTE
);
CREATE INDEX [_DATA_FloatBarChart Bars_Key] ON [_DATA_FloatBarChart Bars] ([Instance ID], [FloatBarChart ID]);

CREATE TABLE [_DATA_HorzThermGroup] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Max] SHORT,
  [Min] SHORT,
  [ShowAvg] YESNO DEFAULT 0,
  [ShowMinMax] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [Use_Max] YESNO DEFAULT 0,
  [Use_Min] YESNO DEFAULT 0,
  [Use_ShowAvg] YESNO DEFAULT 0,
  [Use_ShowMinMax] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_HorzThermGroup_Key] ON [_DATA_HorzThermGroup] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_HorzThermGroup Contents] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [HorzThermGroup ID] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] SHORT,
  [Sort] BYTE
);
CREATE INDEX [_DATA_HorzThermGroup Contents_Key] ON [_DATA_HorzThermGroup Contents] ([Instance ID], [HorzThermGroup ID]);

CREATE TABLE [_DATA_Label] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [FontFace] TEXT(255) COLLATE NOCASE,
  [FontWeight] LONG,
  [FontItalic] YESNO DEFAULT 0,
  [FontUnderline] YESNO DEFAULT 0,
  [FontHeight] LONG,
  [HAlign] BYTE,
  [Text] TEXT(255) COLLATE NOCASE,
  [VAlign] BYTE,
  [Use_Font] YESNO DEFAULT 0,
  [Use_HAlign] YESNO DEFAULT 0,
  [Use_Text] YESNO DEFAULT 0,
  [Use_VAlign] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_Label_Key] ON [_DATA_Label] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_MultiBar] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [TickInterval] LONG,
  [ScaleTitle] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [CmpColor] LONG,
  [PriColor] LONG,
  [BiColor] YESNO DEFAULT 0,
  [Min] LONG,
  [Max] LONG,
  [BSRatio] SINGLE,
  [Use_TickInterval] YESNO DEFAULT 0,
  [Use_ScaleTitle] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_BiColor] YESNO DEFAULT 0,
  [Use_Min] YESNO DEFAULT 0,
  [Use_Max] YESNO DEFAULT 0,
  [Use_BSRatio] YESNO DEFAULT 0,
  [Decimals] BYTE DEFAULT 0
);
CREATE INDEX [_DATA_MultiBar_Key] ON [_DATA_MultiBar] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_MultiBar Contents] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [MultiBar ID] TEXT(255) COLLATE NOCASE,
  [Name] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Color] LONG,
  [Sort] BYTE
);
CREATE INDEX [_DATA_MultiBar Contents_Key] ON [_DATA_MultiBar Contents] ([Instance ID], [MultiBar ID]);

CREATE TABLE [_DATA_Odometer] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Color] BYTE,
  [DigitCount] BYTE,
  [PreLabel] TEXT(255) COLLATE NOCASE,
  [PostLabel] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Use_Color] YESNO DEFAULT 0,
  [Use_DigitCount] YESNO DEFAULT 0,
  [Use_PreLabel] YESNO DEFAULT 0,
  [Use_PostLabel] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Value] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_Odometer_Key] ON [_DATA_Odometer] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_PctBarGroup] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [BarColor] LONG,
  [Use_BarColor] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_PctBarGroup_Key] ON [_DATA_PctBarGroup] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_PctBarGroup Contents] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [PctBarGroup ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] BYTE,
  [Sort] BYTE
);
CREATE INDEX [_DATA_PctBarGroup Contents_Key] ON [_DATA_PctBarGroup Contents] ([Instance ID], [PctBarGroup ID]);

CREATE TABLE [_DATA_PieChart] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [DisplaySizes] YESNO DEFAULT 0,
  [LegendPos] LONG,
  [Title] TEXT(255) COLLATE NOCASE,
  [Use_DisplaySizes] YESNO DEFAULT 0,
  [Use_LegendPos] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_PieChart_Key] ON [_DATA_PieChart] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_PieChart Pieces] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [PieChart ID] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Label] TEXT(255) COLLATE NOCASE,
  [Size] BYTE,
  [Sort] BYTE
);
CREATE INDEX [_DATA_PieChart Pieces_Key] ON [_DATA_PieChart Pieces] ([Instance ID], [PieChart ID]);

CREATE TABLE [_DATA_SpeedPct] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Avg] BYTE,
  [AvgSpan] BYTE,
  [ShowRG] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] BYTE,
  [Use_Avg] YESNO DEFAULT 0,
  [Use_AvgSpan] YESNO DEFAULT 0,
  [Use_ShowRG] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Value] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_SpeedPct_Key] ON [_DATA_SpeedPct] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_TextField] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [TitleColor] LONG,
  [Text] TEXT(255) COLLATE NOCASE,
  [TextColor] LONG,
  [FieldColor] LONG,
  [TitleFace] TEXT(255) COLLATE NOCASE,
  [TitleWeight] LONG,
  [TitleItalic] YESNO DEFAULT 0,
  [TitleUnderline] YESNO DEFAULT 0,
  [TitleHeight] LONG,
  [FieldFace] TEXT(255) COLLATE NOCASE,
  [FieldWeight] LONG,
  [FieldItalic] YESNO DEFAULT 0,
  [FieldUnderline] YESNO DEFAULT 0,
  [FieldHeight] LONG,
  [ExpandToFit] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_TitleColor] YESNO DEFAULT 0,
  [Use_Text] YESNO DEFAULT 0,
  [Use_TextColor] YESNO DEFAULT 0,
  [Use_FieldColor] YESNO DEFAULT 0,
  [Use_TitleFont] YESNO DEFAULT 0,
  [Use_FieldFont] YESNO DEFAULT 0,
  [Use_ExpandToFit] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_TextField_Key] ON [_DATA_TextField] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_Therm] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Color] BYTE,
  [Horizontal] YESNO DEFAULT 0,
  [Max] LONG,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Use_Color] YESNO DEFAULT 0,
  [Use_Horizontal] YESNO DEFAULT 0,
  [Use_Max] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Value] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_Therm_Key] ON [_DATA_Therm] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_ThermGroup] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [AvgDesc] TEXT(255) COLLATE NOCASE,
  [Horizontal] YESNO DEFAULT 0,
  [ShowAvg] YESNO DEFAULT 0,
  [ShowDesc] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [TitleDesc] TEXT(255) COLLATE NOCASE,
  [ValueDesc] TEXT(255) COLLATE NOCASE,
  [Use_AvgDesc] YESNO DEFAULT 0,
  [Use_Horizontal] YESNO DEFAULT 0,
  [Use_ShowAvg] YESNO DEFAULT 0,
  [Use_ShowDesc] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_TitleDesc] YESNO DEFAULT 0,
  [Use_ValueDesc] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_ThermGroup_Key] ON [_DATA_ThermGroup] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_ThermGroup Contents] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [ThermGroup ID] TEXT(255) COLLATE NOCASE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [SubGroup Sort] BYTE,
  [Therm ID] TEXT(255) COLLATE NOCASE,
  [Therm Sort] BYTE
);
CREATE INDEX [_DATA_ThermGroup Contents_Key] ON [_DATA_ThermGroup Contents] ([Instance ID], [ThermGroup ID]);

CREATE TABLE [_DATA_ThermGroup SubGroups] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [ThermGroup ID] TEXT(255) COLLATE NOCASE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [Sort] BYTE
);
CREATE INDEX [_DATA_ThermGroup SubGroups_Key] ON [_DATA_ThermGroup SubGroups] ([Instance ID], [ThermGroup ID]);

CREATE TABLE [_DATA_ThermGroup Therms] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [ThermGroup ID] TEXT(255) COLLATE NOCASE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [SubGroup Sort] BYTE,
  [Therm ID] TEXT(255) COLLATE NOCASE,
  [Therm Sort] BYTE
);
CREATE INDEX [_DATA_ThermGroup Therms_Key] ON [_DATA_ThermGroup Therms] ([Instance ID], [ThermGroup ID]);

CREATE TABLE [_DATA_YN] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Color] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] YESNO DEFAULT 0,
  [Use_Color] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Value] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_YN_Key] ON [_DATA_YN] ([Instance ID], [Control ID]);

-- The control types the control library creates; "CRCtrl" followed by the type name is the
-- class that draws the type. Number 0 stays free: the root layout of a report is stored with it.
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (1, 'Layout', 'Layout');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (2, 'Legend', 'Legend');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (3, 'Odometer', 'Odometer');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (4, 'PieChart', 'PieChart');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (5, 'SpeedPct', 'SpeedPct');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (6, 'Label', 'Label');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (7, 'YN', 'YN');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (8, 'Therm', 'Therm');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (9, 'ThermGroup', 'ThermGroup');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (10, '5050Bar', '5050Bar');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (11, 'PctBarGroup', 'PctBarGroup');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (12, 'CompareList', 'CompareList');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (13, 'Line', 'Line');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (14, 'TextField', 'TextField');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (15, 'MultiBar', 'MultiBar');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (16, 'FloatBar', 'FloatBar');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (17, 'HorzThermGroup', 'HorzThermGroup');

-- The individual student sheet: one landscape page per student. The external report writer
-- fills the nineteen controls below for each print job; what it leaves unset shows as written
-- here. Geometry is in hundredths of an inch, relative to the parent layout's inner area; the
-- page is 1000 by 750. Colours are 0x00BBGGRR. Every child fits the inner area the thickest
-- border leaves (the layout less 12 on each side, less the header's title band), so a border
-- changed in the designer never covers a child's edge: in a section that is 449 wide, 7 clear
-- of it on the right.
--   header:    the student's name and the school, each on a line of its own, then six text fields in two rows of
--              three joined fields (Student ID, Gender, Grade; Cohort, Ethnicity, Date of Birth),
--              and the date of printing at the bottom right;
--   section 1: its title and year, a heading, the compare list and the multi-bar chart;
--   section 2: its title and year, a heading, the compare list and the floating bar with its bands.
INSERT INTO [Reports] ([Name], [Description], [Landscape], [Report ID], [BaseLayout ID]) VALUES
  ('Individual Student Report', 'One sheet per student: background, and two sections of scores against the school and groups.', -1,
   '{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{3F44ADEC-B787-4545-8195-19F78554106B}');

INSERT INTO [Controls] ([Report ID], [Parent ID], [Type], [Control ID], [Name], [Left], [Top], [Width], [Height]) VALUES
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', NULL, 0, '{3F44ADEC-B787-4545-8195-19F78554106B}', 'BaseLayout', -1, -1, -1, -1),
  -- the three framed parts of the page
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{3F44ADEC-B787-4545-8195-19F78554106B}', 1, '{416B03C8-FAFF-4E37-BF53-BB69DD432CBB}', 'Header', 10, 10, 960, 215),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{3F44ADEC-B787-4545-8195-19F78554106B}', 1, '{5B6C06E9-A03F-494A-B7E1-070FE5C59C3D}', 'Section1', 10, 235, 472, 490),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{3F44ADEC-B787-4545-8195-19F78554106B}', 1, '{C45E29A6-B656-4848-B876-A90C367162D6}', 'Section2', 498, 235, 472, 490),
  -- header: name, school, date
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{416B03C8-FAFF-4E37-BF53-BB69DD432CBB}', 6, '{E367799B-5DA8-49CD-B2FC-FE85359E2F06}', 'StudentName', 15, 6, 915, 36),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{416B03C8-FAFF-4E37-BF53-BB69DD432CBB}', 6, '{7D4F82A4-AE21-4C4B-AFBF-F838F83F0736}', 'SchoolName', 15, 44, 915, 24),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{416B03C8-FAFF-4E37-BF53-BB69DD432CBB}', 6, '{5103023B-CD5E-4D20-BA56-F582130AEE6E}', 'PrintDate', 15, 150, 915, 18),
  -- header: two rows of joined text fields
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{416B03C8-FAFF-4E37-BF53-BB69DD432CBB}', 14, '{3BD823C4-0676-428D-BAB6-2EF2D8D7703B}', 'StudentID', 15, 76, 305, 32),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{416B03C8-FAFF-4E37-BF53-BB69DD432CBB}', 14, '{A3F0D7DE-450B-4917-B1BF-0EE8F34BAC40}', 'Gender', 320, 76, 305, 32),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{416B03C8-FAFF-4E37-BF53-BB69DD432CBB}', 14, '{B5F16A4F-7C3E-4F85-B5B0-FBCF38D5F809}', 'Grade', 625, 76, 305, 32),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{416B03C8-FAFF-4E37-BF53-BB69DD432CBB}', 14, '{67EB58F7-B8B0-4B89-8DA4-9C19AA5A9E5C}', 'Cohort', 15, 114, 305, 32),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{416B03C8-FAFF-4E37-BF53-BB69DD432CBB}', 14, '{CA6BADA5-B237-40B2-94E3-D415B8E52166}', 'Ethnicity', 320, 114, 305, 32),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{416B03C8-FAFF-4E37-BF53-BB69DD432CBB}', 14, '{579111A3-893C-4EBF-B272-7E5B1AA3437A}', 'DateOfBirth', 625, 114, 305, 32),
  -- section 1
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{5B6C06E9-A03F-494A-B7E1-070FE5C59C3D}', 6, '{8907C3EB-F085-4B06-9ECC-832B7DC968FD}', 'Section1Title', 12, 8, 330, 28),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{5B6C06E9-A03F-494A-B7E1-070FE5C59C3D}', 6, '{C087D229-30FD-4263-87AE-AF5E4185C5CC}', 'Section1Year', 342, 8, 100, 28),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{5B6C06E9-A03F-494A-B7E1-070FE5C59C3D}', 14, '{C1244501-5EF0-4D14-B9DA-64C9C54B6023}', 'Section1Heading', 12, 42, 430, 30),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{5B6C06E9-A03F-494A-B7E1-070FE5C59C3D}', 12, '{10E95F5D-127F-4E35-8FFC-E0204213DDD8}', 'Section1List', 12, 82, 430, 150),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{5B6C06E9-A03F-494A-B7E1-070FE5C59C3D}', 15, '{229CB33A-30EF-4EEB-9FE1-3A59D6631D11}', 'Section1Chart', 12, 240, 430, 220),
  -- section 2
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{C45E29A6-B656-4848-B876-A90C367162D6}', 6, '{FC998ABB-EE44-44ED-ACF2-0D277D6C3145}', 'Section2Title', 12, 8, 330, 28),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{C45E29A6-B656-4848-B876-A90C367162D6}', 6, '{2D81022F-EA59-415C-B575-6083D265D4E0}', 'Section2Year', 342, 8, 100, 28),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{C45E29A6-B656-4848-B876-A90C367162D6}', 14, '{3E684C31-38DC-4F63-8AF5-982AFBA02DAB}', 'Section2Heading', 12, 42, 430, 30),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{C45E29A6-B656-4848-B876-A90C367162D6}', 12, '{8559D038-CE02-4FAF-A04D-C59E285B007E}', 'Section2List', 12, 82, 430, 150),
  ('{38E1D477-4968-408B-892F-21ECE43C5BF1}', '{C45E29A6-B656-4848-B876-A90C367162D6}', 16, '{655EB2F0-1A9D-41BC-B80A-800D245A4958}', 'Section2Chart', 12, 240, 430, 220);

-- Layouts: an open page with three framed parts; the header carries the report's title band.
INSERT INTO [_CTRL_Layout] ([Control ID], [BkColor], [BorderWidth], [CornerStyle], [Title], [TitlePos], [TitleSize], [TitleVertical]) VALUES
  ('{3F44ADEC-B787-4545-8195-19F78554106B}', 16777215, 0, 0, NULL, 8, 1, 0),
  ('{416B03C8-FAFF-4E37-BF53-BB69DD432CBB}', 16446704, 2, 1, 'Individual Student Report', 0, 1, 0),
  ('{5B6C06E9-A03F-494A-B7E1-070FE5C59C3D}', 16777215, 1, 1, NULL, 8, 0, 0),
  ('{C45E29A6-B656-4848-B876-A90C367162D6}', 16777215, 1, 1, NULL, 8, 0, 0);

-- Labels: [HAlign] 0 left, 1 centre, 2 right; [VAlign] 0 top, 1 middle, 2 bottom. Font heights in
-- hundredths of an inch.
INSERT INTO [_CTRL_Label] ([Control ID], [FontFace], [FontWeight], [FontItalic], [FontUnderline], [FontHeight], [HAlign], [Text], [VAlign]) VALUES
  ('{E367799B-5DA8-49CD-B2FC-FE85359E2F06}', 'Verdana', 700, 0, 0, 30, 0, 'Student Name', 0),
  ('{7D4F82A4-AE21-4C4B-AFBF-F838F83F0736}', 'Verdana', 700, 0, 0, 18, 0, 'School Name', 0),
  ('{5103023B-CD5E-4D20-BA56-F582130AEE6E}', 'Verdana', 400, -1, 0, 14, 2, 'Date', 0),
  ('{8907C3EB-F085-4B06-9ECC-832B7DC968FD}', 'Verdana', 700, 0, 0, 20, 0, 'Section 1', 0),
  ('{C087D229-30FD-4263-87AE-AF5E4185C5CC}', 'Verdana', 700, 0, 0, 20, 2, '', 0),
  ('{FC998ABB-EE44-44ED-ACF2-0D277D6C3145}', 'Verdana', 700, 0, 0, 20, 0, 'Section 2', 0),
  ('{2D81022F-EA59-415C-B575-6083D265D4E0}', 'Verdana', 700, 0, 0, 20, 2, '', 0);

-- Text fields: a dark title end with white text, the value on a pale field.
INSERT INTO [_CTRL_TextField] ([Control ID], [Title], [Text], [FieldColor], [TitleFace], [TitleWeight], [TitleItalic], [TitleUnderline], [TitleHeight], [FieldFace], [FieldWeight], [FieldItalic], [FieldUnderline], [FieldHeight], [TextColor], [TitleColor], [ExpandToFit]) VALUES
  ('{3BD823C4-0676-428D-BAB6-2EF2D8D7703B}', 'Student ID', '', 15787745, 'Verdana', 700, 0, 0, 13, 'Verdana', 400, 0, 0, 14, 0, 16777215, -1),
  ('{A3F0D7DE-450B-4917-B1BF-0EE8F34BAC40}', 'Gender', '', 15787745, 'Verdana', 700, 0, 0, 13, 'Verdana', 400, 0, 0, 14, 0, 16777215, -1),
  ('{B5F16A4F-7C3E-4F85-B5B0-FBCF38D5F809}', 'Grade', '', 15787745, 'Verdana', 700, 0, 0, 13, 'Verdana', 400, 0, 0, 14, 0, 16777215, -1),
  ('{67EB58F7-B8B0-4B89-8DA4-9C19AA5A9E5C}', 'Cohort', '', 15787745, 'Verdana', 700, 0, 0, 13, 'Verdana', 400, 0, 0, 14, 0, 16777215, -1),
  ('{CA6BADA5-B237-40B2-94E3-D415B8E52166}', 'Ethnicity', '', 15787745, 'Verdana', 700, 0, 0, 13, 'Verdana', 400, 0, 0, 14, 0, 16777215, -1),
  ('{579111A3-893C-4EBF-B272-7E5B1AA3437A}', 'Date of Birth', '', 15787745, 'Verdana', 700, 0, 0, 13, 'Verdana', 400, 0, 0, 14, 0, 16777215, -1),
  ('{C1244501-5EF0-4D14-B9DA-64C9C54B6023}', 'Scores', '', 15787745, 'Verdana', 700, 0, 0, 13, 'Verdana', 400, 0, 0, 14, 0, 16777215, -1),
  ('{3E684C31-38DC-4F63-8AF5-982AFBA02DAB}', 'Scores', '', 15787745, 'Verdana', 700, 0, 0, 13, 'Verdana', 400, 0, 0, 14, 0, 16777215, -1);

-- Compare lists: the student's score beside the school's; the rows come with each job.
INSERT INTO [_CTRL_CompareList] ([Control ID], [PriValLabel], [CmpValLabel]) VALUES
  ('{10E95F5D-127F-4E35-8FFC-E0204213DDD8}', 'Score', 'Sch. Avg.'),
  ('{8559D038-CE02-4FAF-A04D-C59E285B007E}', 'Score', 'Sch. Avg.');

-- The multi-bar chart of section 1: the student's bar beside the groups', on a 0 to 100 scale.
INSERT INTO [_CTRL_MultiBar] ([Control ID], [BiColor], [BSRatio], [CmpColor], [Max], [Min], [PriColor], [ScaleTitle], [TickInterval], [Title]) VALUES
  ('{229CB33A-30EF-4EEB-9FE1-3A59D6631D11}', 0, 0.667, 10546642, 100, 0, 1345881, '', 10, 'Score');

-- The floating bar of section 2: the bands of the scale, the student's mark and the groups'.
INSERT INTO [_CTRL_FloatBar] ([Control ID], [ShowPriInd], [PriIndLabel], [PriIndValue], [TickInterval], [ScaleTitle], [Title], [Min], [Max]) VALUES
  ('{655EB2F0-1A9D-41BC-B80A-800D245A4958}', -1, 'Student', 0, 10, '', 'Score', 0, 100);
-- Four bands until a job brings the slices of its variable.
INSERT INTO [_CTRL_FloatBar Sections] ([FloatBar ID], [Label], [Color], [Size], [Sort]) VALUES
  ('{655EB2F0-1A9D-41BC-B80A-800D245A4958}', 'Exceeds Standards', 13395507, 25, 0),
  ('{655EB2F0-1A9D-41BC-B80A-800D245A4958}', 'Meets Standards', 6994790, 25, 1),
  ('{655EB2F0-1A9D-41BC-B80A-800D245A4958}', 'Below Standards', 3394815, 25, 2),
  ('{655EB2F0-1A9D-41BC-B80A-800D245A4958}', 'Academic Warning', 3355647, 25, 3);
