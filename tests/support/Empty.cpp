// test support library placeholder until the test world lands
